#pragma once
// The counter's search for any kind: every cell's candidates, for every unit and value the number
// of cells that can take it, naked and hidden singles and locked candidates.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "board/contract.hpp"
#include "board/units.hpp"
#include "solver/counting/counter_engine.hpp"
#include "solver/tuning.hpp"

namespace rastrix::counting {

// The search for one kind. A state holds every cell's candidates (a placed cell keeps its one
// value), for every unit and value the number of cells that can take it, and which cells have
// had their value removed from their peers. Rules: naked and hidden singles, and locked
// candidates between blocks and lines, each triggered by the change that can make it apply.
template <int BW>
class KindEngine final : public CounterEngine {
    using G = UnitGeometry<BW>;
    static constexpr int N = G::N;
    static constexpr int C = G::C;
    static constexpr int U = G::U;
    static constexpr Cand Full = (Cand{1} << N) - 1;

    struct State {
        Array<Cand, C> cand;
        Array<Array<std::uint8_t, N>, U> places;
        Array<std::uint8_t, C> settled;
        int settledCount;
    };

public:
    KindEngine() : geo_(G::get()) {}

    void load(const Board& board) override {
        diagonal_ = board.Diagonale;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const TFeld& f = board.Arr[x][y];
                at(start_, y * N + x) =
                    f.Value >= 0 ? Cand{1} << f.Value : static_cast<Cand>(f.Cand) & Full;
            }
        baseReady_ = false;
    }

    // An unlimited count in the fastest order restarts: a search that branches badly early can
    // spend very long in a large subtree without completions while another order finds them at
    // once, or proves there are none. Runs alternate between branching on the cell with the
    // fewest values and on the unit value with the fewest places, each in another order, with a
    // budget that doubles every second run. Each run is a complete search, so the count is exact
    // whichever run ends it; the cost stays within a small factor of the better rule's.
    CountResult count(const CountRequest& request) override {
        if (request.order != BranchOrder::MostConstrained || request.budget) return countOnce(request, 0);
        const std::size_t foundBefore = request.found != nullptr ? request.found->size() : 0;
        CountRequest run = request;
        for (int variant = 0;; ++variant) {
            run.budget = kFirstBudget << std::min(variant / 2, 40);  // 40: the budget stays within a long
            const CountResult r = countOnce(run, variant);
            if (!r.budgetSpent || r.cancelled) return r;
            if (request.found != nullptr) request.found->resize(foundBefore);
        }
    }

    // The loaded position: the values each cell y * N + x allows, and its diagonal rule.
    const Cand* loadedPosition() const { return start_.data(); }
    bool loadedDiagonal() const { return diagonal_; }

    // The loaded position with `value` in `cell` and the rules applied until none of them changes
    // anything: naked and hidden singles, locked candidates (looked at everywhere when a full
    // queue dropped some), and naked pairs and triples in rows, columns and blocks. A step of the
    // solving loop takes away only what these rules take away at their standstill, so when they
    // leave a cell open or empty, so does the loop.
    bool loopMayFill(int cell, int value) override {
        if (!baseReady_) prepareBase();
        if (!baseOk_) return false;
        if (states_.empty()) states_.resize(C + 1);
        State& s = states_[0];
        std::memcpy(&s, &base_, sizeof(State));
        lockedDropped_ = baseDropped_;
        bool ok = restrict(s, cell, Cand{1} << value) && drain(s);
        // A round that looked at every lock, or whose pairs and triples took values away, may
        // have left more for the rules; the next finds out.
        while (ok && s.settledCount < C) {
            bool again = lockedDropped_;
            if (lockedDropped_) {
                lockedDropped_ = false;
                ok = lockedEverywhere(s);
            }
            ok = ok && nakedSubsets(s, again) && drain(s);
            if (!again) break;
        }
        clearQueues();
        return ok && s.settledCount == C;
    }

private:
    // Branchings of the first run (solver/tuning.hpp, as the others here).
    static constexpr long kFirstBudget = tuning::kFirstRunBranchings;
    // How far each run moves where the scan for the cell with the fewest values starts (cells; a
    // prime, so that the starts spread over the board) and the value its branching tries first.
    static constexpr int kStartCellStep = tuning::kRestartCellStep;
    static constexpr int kFirstValueStep = tuning::kRestartValueStep;
    // Room for pending locked-candidate checks; once full, further ones are skipped, which only
    // leaves the search more to branch on.
    static constexpr int kLockedRoom = U * N * tuning::kLockedChecksPerUnitValue;

    CountResult countOnce(const CountRequest& request, int variant) {
        variant_ = variant;
        begin(request);
        if (states_.empty()) states_.resize(C + 1);
        if (!baseReady_) prepareBase();
        if (!baseOk_) return {};
        State& s = states_[0];
        std::memcpy(&s, &base_, sizeof(State));
        if (request.only && (!restrict(s, request.only->cell, Cand{1} << request.only->value) || !propagate(s))) {
            clearQueues();
            return {};
        }
        search(0);
        return result();
    }

    // The loaded position with the rules applied, shared by every count.
    void prepareBase() {
        baseReady_ = true;
        lockedDropped_ = false;
        baseOk_ = buildBase();
        baseDropped_ = lockedDropped_;
        clearQueues();
    }

    bool buildBase() {
        State& s = base_;
        s.cand = start_;
        s.settled.fill(0);
        s.settledCount = 0;
        const int units = diagonal_ ? U : 3 * N;
        clearQueues();
        for (int u = 0; u < units; ++u) {
            Array<std::uint8_t, N>& p = at(s.places, u);
            p.fill(0);
            for (int k = 0; k < N; ++k)
                for (int v : valuesOf(at(s.cand, at(at(geo_.unit, u), k)))) ++at(p, v);
            for (int v = 0; v < N; ++v) {
                const int k = at(p, v);
                if (k == 0) return false;
                if (k == 1) pushHidden(u, v);
                else if (k <= BW && u < 3 * N) pushLocked(u, v);
            }
        }
        for (int c = 0; c < C; ++c) {
            if (at(s.cand, c) == 0) return false;
            if (isSingle(at(s.cand, c))) pushNaked(c);
        }
        return propagate(s);
    }

    void clearQueues() {
        nakedLen_ = 0;
        hiddenLen_ = 0;
        lockedLen_ = 0;
    }
    void pushNaked(int c) { at(naked_, nakedLen_++) = static_cast<std::uint16_t>(c); }
    void pushHidden(int u, int v) { at(hidden_, hiddenLen_++) = static_cast<std::uint16_t>(u * 32 + v); }
    void pushLocked(int u, int v) {
        if (lockedLen_ < kLockedRoom) at(locked_, lockedLen_++) = static_cast<std::uint16_t>(u * 32 + v);
        else lockedDropped_ = true;
    }

    int unitCount(int c) const { return diagonal_ ? at(geo_.diagonalUnits, c) : 3; }

    // Takes value v away from cell c.
    bool remove(State& s, int c, int v) {
        Cand& m = at(s.cand, c);
        m &= ~(Cand{1} << v);
        if (m == 0) return false;
        if (isSingle(m)) pushNaked(c);
        const auto& us = at(geo_.units, c);
        const int n = unitCount(c);
        for (int i = 0; i < n; ++i) {
            const int u = at(us, i);
            std::uint8_t& p = at(at(s.places, u), v);
            --p;
            if (p <= 1) {
                if (p == 0) return false;
                pushHidden(u, v);
            } else if (p <= BW && u < 3 * N) {
                pushLocked(u, v);
            }
        }
        return true;
    }

    // Narrows cell c to the single value `bit`.
    bool restrict(State& s, int c, Cand bit) {
        const Cand m = at(s.cand, c);
        if ((m & bit) == 0) return false;
        for (int v : valuesOf(m & ~bit))
            if (!remove(s, c, v)) return false;
        return true;
    }

    bool propagate(State& s) {
        const bool ok = drain(s);
        clearQueues();
        return ok;
    }

    bool settle(State& s, int c) {
        if (at(s.settled, c) != 0) return true;
        at(s.settled, c) = 1;
        ++s.settledCount;
        const Cand bit = at(s.cand, c);
        const int v = lowestValue(bit);
        const auto& ps = at(geo_.peers, c);
        const int n = diagonal_ ? at(geo_.diagonalPeers, c) : G::PlainPeers;
        for (int i = 0; i < n; ++i) {
            const int p = at(ps, i);
            if ((at(s.cand, p) & bit) != 0 && !remove(s, p, v)) return false;
        }
        return true;
    }

    bool hiddenSingle(State& s, int u, Cand bit) {
        for (int k = 0; k < N; ++k) {
            const int c = at(at(geo_.unit, u), k);
            const Cand m = at(s.cand, c);
            if ((m & bit) == 0) continue;
            return m == bit || restrict(s, c, bit);
        }
        return false;
    }

    // A block whose places for v lie in one line takes v from the rest of that line; a line
    // whose places for v lie in one block takes v from the rest of that block.
    bool lockedCandidates(State& s, int u, int v) {
        const Cand bit = Cand{1} << v;
        if (at(at(s.places, u), v) <= 1) return true;
        const auto& cells = at(geo_.unit, u);
        if (u >= 2 * N) {
            int row = -1;
            int column = -1;
            for (int k = 0; k < N; ++k) {
                const int c = at(cells, k);
                if ((at(s.cand, c) & bit) == 0) continue;
                const int x = c % N;
                const int y = c / N;
                row = row == -1 || row == y ? y : -2;
                column = column == -1 || column == x ? x : -2;
            }
            const int block = u - 2 * N;
            if (row >= 0) {
                const auto& line = at(geo_.unit, row);
                for (int k = 0; k < N; ++k) {
                    const int c = at(line, k);
                    if ((at(s.cand, c) & bit) != 0 && G::blockOf(c) != block && !remove(s, c, v)) return false;
                }
            } else if (column >= 0) {
                const auto& line = at(geo_.unit, N + column);
                for (int k = 0; k < N; ++k) {
                    const int c = at(line, k);
                    if ((at(s.cand, c) & bit) != 0 && G::blockOf(c) != block && !remove(s, c, v)) return false;
                }
            }
            return true;
        }
        int block = -1;
        for (int k = 0; k < N; ++k) {
            const int c = at(cells, k);
            if ((at(s.cand, c) & bit) == 0) continue;
            const int b = G::blockOf(c);
            block = block == -1 || block == b ? b : -2;
            if (block == -2) return true;
        }
        if (block < 0) return true;
        const auto& box = at(geo_.unit, 2 * N + block);
        for (int k = 0; k < N; ++k) {
            const int c = at(box, k);
            const bool onLine = u < N ? c / N == u : c % N == u - N;
            if (!onLine && (at(s.cand, c) & bit) != 0 && !remove(s, c, v)) return false;
        }
        return true;
    }

    // Locked candidates for every block and line and value they may apply to.
    bool lockedEverywhere(State& s) {
        for (int u = 0; u < 3 * N; ++u)
            for (int v = 0; v < N; ++v) {
                const int p = at(at(s.places, u), v);
                if (p >= 2 && p <= BW && !lockedCandidates(s, u, v)) return false;
            }
        return true;
    }

    // Two cells of a row, column or block with the same two values, or three whose values
    // together are three: no other cell of the unit keeps those values. Only cells of two or three
    // values take part, and a third cell is looked for only where two already have at most three.
    // Sets `removed` when it takes a value away.
    bool nakedSubsets(State& s, bool& removed) {
        const auto atMostThree = [](Cand m) { return withoutLowest(withoutLowest(withoutLowest(m))) == 0; };
        Array<bool, C> few{};  // cells with two or three values
        for (int c = 0; c < C; ++c) {
            const Cand m = at(s.cand, c);
            at(few, c) = withoutLowest(m) != 0 && atMostThree(m);
        }
        for (int u = 0; u < 3 * N; ++u) {
            const auto& cells = at(geo_.unit, u);
            Array<int, N> small{};
            int smallCount = 0;
            for (int k = 0; k < N; ++k)
                if (at(few, at(cells, k))) at(small, smallCount++) = at(cells, k);
            if (smallCount < 2) continue;
            // Takes the values from every cell of the unit but a, b and c3 (c3 == b for a pair).
            const auto clear = [&](Cand values, int a, int b, int c3) {
                for (int k = 0; k < N; ++k) {
                    const int c = at(cells, k);
                    if (c == a || c == b || c == c3) continue;
                    for (int v : valuesOf(at(s.cand, c) & values)) {
                        removed = true;
                        if (!remove(s, c, v)) return false;
                    }
                }
                return true;
            };
            for (int i = 0; i < smallCount; ++i)
                for (int j = i + 1; j < smallCount; ++j) {
                    const Cand two = at(s.cand, at(small, i)) | at(s.cand, at(small, j));
                    if (!atMostThree(two)) continue;
                    if (withoutLowest(withoutLowest(two)) == 0) {  // two values or fewer
                        if (withoutLowest(two) == 0) return false;
                        if (!clear(two, at(small, i), at(small, j), at(small, j))) return false;
                        continue;
                    }
                    for (int l = j + 1; l < smallCount; ++l) {
                        const Cand three = two | at(s.cand, at(small, l));
                        if (atMostThree(three) && !clear(three, at(small, i), at(small, j), at(small, l))) return false;
                    }
                }
        }
        return true;
    }

    bool drain(State& s) {
        for (;;) {
            if (nakedLen_ > 0) {
                if (!settle(s, at(naked_, --nakedLen_))) return false;
                continue;
            }
            if (hiddenLen_ > 0) {
                const int code = at(hidden_, --hiddenLen_);
                if (!hiddenSingle(s, code / 32, Cand{1} << (code % 32))) return false;
                continue;
            }
            if (lockedLen_ > 0) {
                const int code = at(locked_, --lockedLen_);
                if (!lockedCandidates(s, code / 32, code % 32)) return false;
                continue;
            }
            return true;
        }
    }

    // The cell to branch on, of a state with a cell not settled.
    int choose(const State& s) const {
        if (order_ == BranchOrder::RowOrder) {
            int c = 0;
            while (c < C - 1 && isSingle(at(s.cand, c))) ++c;
            RASTRIX_ASSERT(!isSingle(at(s.cand, c)));
            return c;
        }
        int best = 0;
        int bestCount = N + 1;
        const int first = (variant_ * kStartCellStep) % C;
        for (int i = 0; i < C; ++i) {
            const int c = i + first < C ? i + first : i + first - C;
            const Cand m = at(s.cand, c);
            if (withoutLowest(m) == 0) continue;  // one value: no cell of a state that holds is empty
            const int k = countValues(m);
            if (k < bestCount) {
                bestCount = k;
                best = c;
                if (k == 2) break;
            }
        }
        RASTRIX_ASSERT(bestCount <= N);
        return best;
    }

    void search(int depth) {
        State& s = at(states_, depth);
        if (s.settledCount == C) {
            ++found_;
            if (out_ != nullptr) {
                Grid g(toSize(C));
                for (int c = 0; c < C; ++c)
                    at(g, c) = static_cast<std::int8_t>(lowestValue(at(s.cand, c)));
                out_->push_back(std::move(g));
            }
            return;
        }
        if (pollCancel()) return;
        if (!spendBranching()) return;
        const int c = choose(s);
        State& next = at(states_, depth + 1);
        if (order_ == BranchOrder::MostConstrained && variant_ % 2 == 1) {
            const int fewest = countValues(at(s.cand, c));
            if (fewest > 2) {
                if (const std::optional<int> place = fewestPlaces(s, fewest))
                    return branchOnPlaces(depth, *place / 32, *place % 32);
            }
        }
        // The guide's value first, when there is one; then values from a point that depends on
        // the run upwards, then the ones below it.
        const Cand all = at(s.cand, c);
        const Cand guided = guide_ != nullptr && order_ == BranchOrder::MostConstrained
                                ? all & (Cand{1} << at(*guide_, c))
                                : 0;
        const Cand rest = all & ~guided;
        const Cand upper = rest & ~((Cand{1} << ((variant_ * kFirstValueStep) % N)) - 1);
        for (Cand open : {guided, upper, rest & ~upper})
            for (; open != 0; open &= open - 1) {
                std::memcpy(&next, &s, sizeof(State));
                if (restrict(next, c, open & (~open + 1)) && propagate(next)) search(depth + 1);
                clearQueues();
                if (done()) return;
            }
    }

    // A unit and value (u * 32 + v) whose value has fewer places left in the unit than `than`
    // and more than one, the fewest of all, if any.
    std::optional<int> fewestPlaces(const State& s, int than) const {
        const int units = diagonal_ ? U : 3 * N;
        std::optional<int> best;
        for (int u = 0; u < units; ++u) {
            const auto& p = at(s.places, u);
            for (int v = 0; v < N; ++v) {
                const int k = at(p, v);
                if (k >= 2 && k < than) {
                    than = k;
                    best = u * 32 + v;
                    if (k == 2) return best;
                }
            }
        }
        return best;
    }

    // v goes to exactly one of the cells of unit u that can still take it: one branch each.
    void branchOnPlaces(int depth, int u, int v) {
        const State& s = at(states_, depth);
        State& next = at(states_, depth + 1);
        const Cand bit = Cand{1} << v;
        for (int k = 0; k < N; ++k) {
            const int c = at(at(geo_.unit, u), k);
            if ((at(s.cand, c) & bit) == 0) continue;
            std::memcpy(&next, &s, sizeof(State));
            if (restrict(next, c, bit) && propagate(next)) search(depth + 1);
            clearQueues();
            if (done()) return;
        }
    }

    const G& geo_;
    int variant_ = 0;
    bool diagonal_ = false;
    Array<Cand, C> start_{};
    State base_{};
    bool baseReady_ = false;
    bool baseOk_ = false;
    std::vector<State> states_;
    Array<std::uint16_t, C * 2> naked_{};
    Array<std::uint16_t, U * N * 2> hidden_{};
    Array<std::uint16_t, kLockedRoom> locked_{};
    int nakedLen_ = 0;
    int hiddenLen_ = 0;
    int lockedLen_ = 0;
    bool lockedDropped_ = false;  // a locked-candidate check was dropped for want of room
    bool baseDropped_ = false;    // one was while the base was built
};

}  // namespace rastrix::counting

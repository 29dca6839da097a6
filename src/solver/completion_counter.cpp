#include "solver/completion_counter.hpp"

#include <array>
#include <bit>
#include <cstring>

namespace rastrix {

namespace {

using Cand = std::uint32_t;

constexpr int countBits(Cand c) {
    c = c - ((c >> 1) & 0x55555555U);
    c = (c & 0x33333333U) + ((c >> 2) & 0x33333333U);
    c = (c + (c >> 4)) & 0x0F0F0F0FU;
    return static_cast<int>((c * 0x01010101U) >> 24);
}
constexpr bool single(Cand c) { return (c & (c - 1)) == 0; }

// Units and peers of the kind with block edge BW; cell index y * N + x. Units: rows, columns,
// blocks, then the main and the anti-diagonal.
template <int BW>
struct Geometry {
    static constexpr int N = BW * BW;
    static constexpr int C = N * N;
    static constexpr int U = 3 * N + 2;
    static constexpr int PlainPeers = 3 * (N - 1) - 2 * (BW - 1);
    static constexpr int MaxPeers = PlainPeers + 2 * (N - 1);

    std::array<std::array<std::uint16_t, N>, U> unit{};
    std::array<std::array<std::uint16_t, MaxPeers>, C> peers{};
    std::array<std::uint8_t, C> diagonalPeers{};  // peer count with the diagonal rule
    std::array<std::array<std::uint8_t, 5>, C> units{};
    std::array<std::uint8_t, C> diagonalUnits{};  // unit count with the diagonal rule

    Geometry() {
        for (int i = 0; i < N; ++i)
            for (int k = 0; k < N; ++k) {
                unit[i][k] = static_cast<std::uint16_t>(i * N + k);
                unit[N + i][k] = static_cast<std::uint16_t>(k * N + i);
                const int x = (i % BW) * BW + k % BW;
                const int y = (i / BW) * BW + k / BW;
                unit[2 * N + i][k] = static_cast<std::uint16_t>(y * N + x);
                unit[3 * N][k] = static_cast<std::uint16_t>(k * N + k);
                unit[3 * N + 1][k] = static_cast<std::uint16_t>(k * N + (N - 1 - k));
            }
        for (int c = 0; c < C; ++c) {
            const int x = c % N;
            const int y = c / N;
            int count = 0;
            std::array<bool, C> seen{};
            seen[static_cast<std::size_t>(c)] = true;
            const auto add = [&](int u) {
                units[c][diagonalUnits[c]++] = static_cast<std::uint8_t>(u);
                for (int k = 0; k < N; ++k) {
                    const int p = unit[u][k];
                    if (seen[static_cast<std::size_t>(p)]) continue;
                    seen[static_cast<std::size_t>(p)] = true;
                    peers[c][count++] = static_cast<std::uint16_t>(p);
                }
            };
            add(y);
            add(N + x);
            add(2 * N + (y / BW) * BW + x / BW);
            if (x == y) add(3 * N);
            if (x == N - 1 - y) add(3 * N + 1);
            diagonalPeers[c] = static_cast<std::uint8_t>(count);
        }
    }

    static const Geometry& get() {
        static const Geometry g;
        return g;
    }
};

}  // namespace

class CompletionCounter::Engine {
public:
    virtual ~Engine() = default;
    virtual void load(const Board& board) = 0;
    virtual int count(int limit, BranchOrder order, int cell, int value, std::vector<Grid>* found) = 0;
    bool cancelled = false;
};

namespace {

// The search for one kind. A state holds every cell's candidates (a placed cell keeps its one
// value), for every unit and value the number of cells that can take it, and which cells have
// had their value removed from their peers. Rules: naked and hidden singles, and locked
// candidates between blocks and lines, each triggered by the change that can make it apply.
template <int BW>
class KindEngine final : public CompletionCounter::Engine {
    using G = Geometry<BW>;
    static constexpr int N = G::N;
    static constexpr int C = G::C;
    static constexpr int U = G::U;
    static constexpr Cand Full = (Cand{1} << N) - 1;

    struct State {
        std::array<Cand, C> cand;
        std::array<std::array<std::uint8_t, N>, U> places;
        std::array<std::uint8_t, C> settled;
        int settledCount;
    };

public:
    explicit KindEngine(const std::atomic<bool>* cancel) : geo_(G::get()), cancel_(cancel) {}

    void load(const Board& board) override {
        diagonal_ = board.Diagonale;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const TFeld& f = board.Arr[x][y];
                start_[static_cast<std::size_t>(y * N + x)] =
                    f.Value >= 0 ? Cand{1} << f.Value : static_cast<Cand>(f.Cand) & Full;
            }
    }

    int count(int limit, BranchOrder order, int cell, int value, std::vector<Grid>* found) override {
        limit_ = limit;
        found_ = 0;
        order_ = order;
        out_ = found;
        cancelled = false;
        if (states_.empty()) states_.resize(C + 1);
        State& s = states_[0];
        s.cand = start_;
        s.settled.fill(0);
        s.settledCount = 0;
        const int units = diagonal_ ? U : 3 * N;
        clearQueues();
        for (int u = 0; u < units; ++u) {
            std::array<std::uint8_t, N>& p = s.places[static_cast<std::size_t>(u)];
            p.fill(0);
            for (int k = 0; k < N; ++k)
                for (Cand m = s.cand[geo_.unit[u][k]]; m != 0; m &= m - 1) ++p[static_cast<std::size_t>(std::countr_zero(m))];
            for (int v = 0; v < N; ++v) {
                const int k = p[static_cast<std::size_t>(v)];
                if (k == 0) return fail();
                if (k == 1) pushHidden(u, v);
                else if (k <= BW && u < 3 * N) pushLocked(u, v);
            }
        }
        for (int c = 0; c < C; ++c) {
            if (s.cand[static_cast<std::size_t>(c)] == 0) return fail();
            if (single(s.cand[static_cast<std::size_t>(c)])) pushNaked(c);
        }
        if ((cell >= 0 && !restrict(s, cell, Cand{1} << value)) || !propagate(s)) return fail();
        search(0);
        return found_;
    }

private:
    int fail() {
        clearQueues();
        return 0;
    }
    void clearQueues() {
        nakedLen_ = 0;
        hiddenLen_ = 0;
        lockedLen_ = 0;
    }
    void pushNaked(int c) { naked_[static_cast<std::size_t>(nakedLen_++)] = static_cast<std::uint16_t>(c); }
    void pushHidden(int u, int v) { hidden_[static_cast<std::size_t>(hiddenLen_++)] = static_cast<std::uint16_t>(u * 32 + v); }
    void pushLocked(int u, int v) {
        if (lockedLen_ < static_cast<int>(locked_.size()))
            locked_[static_cast<std::size_t>(lockedLen_++)] = static_cast<std::uint16_t>(u * 32 + v);
    }

    int unitCount(int c) const { return diagonal_ ? geo_.diagonalUnits[static_cast<std::size_t>(c)] : 3; }

    // Takes value v away from cell c.
    bool remove(State& s, int c, int v) {
        Cand& m = s.cand[static_cast<std::size_t>(c)];
        m &= ~(Cand{1} << v);
        if (m == 0) return false;
        if (single(m)) pushNaked(c);
        const auto& us = geo_.units[static_cast<std::size_t>(c)];
        const int n = unitCount(c);
        for (int i = 0; i < n; ++i) {
            const int u = us[static_cast<std::size_t>(i)];
            std::uint8_t& p = s.places[static_cast<std::size_t>(u)][static_cast<std::size_t>(v)];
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
        const Cand m = s.cand[static_cast<std::size_t>(c)];
        if ((m & bit) == 0) return false;
        for (Cand rest = m & ~bit; rest != 0; rest &= rest - 1)
            if (!remove(s, c, std::countr_zero(rest))) return false;
        return true;
    }

    bool propagate(State& s) {
        const bool ok = drain(s);
        clearQueues();
        return ok;
    }

    bool settle(State& s, int c) {
        if (s.settled[static_cast<std::size_t>(c)] != 0) return true;
        s.settled[static_cast<std::size_t>(c)] = 1;
        ++s.settledCount;
        const Cand bit = s.cand[static_cast<std::size_t>(c)];
        const int v = std::countr_zero(bit);
        const auto& ps = geo_.peers[static_cast<std::size_t>(c)];
        const int n = diagonal_ ? geo_.diagonalPeers[static_cast<std::size_t>(c)] : G::PlainPeers;
        for (int i = 0; i < n; ++i) {
            const int p = ps[static_cast<std::size_t>(i)];
            if ((s.cand[static_cast<std::size_t>(p)] & bit) != 0 && !remove(s, p, v)) return false;
        }
        return true;
    }

    bool hiddenSingle(State& s, int u, Cand bit) {
        for (int k = 0; k < N; ++k) {
            const int c = geo_.unit[static_cast<std::size_t>(u)][static_cast<std::size_t>(k)];
            const Cand m = s.cand[static_cast<std::size_t>(c)];
            if ((m & bit) == 0) continue;
            return m == bit || restrict(s, c, bit);
        }
        return false;
    }

    // A block whose places for v lie in one line takes v from the rest of that line; a line
    // whose places for v lie in one block takes v from the rest of that block.
    bool lockedCandidates(State& s, int u, int v) {
        const Cand bit = Cand{1} << v;
        if (s.places[static_cast<std::size_t>(u)][static_cast<std::size_t>(v)] <= 1) return true;
        const auto& cells = geo_.unit[static_cast<std::size_t>(u)];
        if (u >= 2 * N) {
            int row = -1;
            int column = -1;
            for (int k = 0; k < N; ++k) {
                const int c = cells[static_cast<std::size_t>(k)];
                if ((s.cand[static_cast<std::size_t>(c)] & bit) == 0) continue;
                const int x = c % N;
                const int y = c / N;
                row = row == -1 || row == y ? y : -2;
                column = column == -1 || column == x ? x : -2;
            }
            const int block = u - 2 * N;
            if (row >= 0) {
                const auto& line = geo_.unit[static_cast<std::size_t>(row)];
                for (int k = 0; k < N; ++k) {
                    const int c = line[static_cast<std::size_t>(k)];
                    if ((s.cand[static_cast<std::size_t>(c)] & bit) != 0 && blockOf(c) != block && !remove(s, c, v)) return false;
                }
            } else if (column >= 0) {
                const auto& line = geo_.unit[static_cast<std::size_t>(N + column)];
                for (int k = 0; k < N; ++k) {
                    const int c = line[static_cast<std::size_t>(k)];
                    if ((s.cand[static_cast<std::size_t>(c)] & bit) != 0 && blockOf(c) != block && !remove(s, c, v)) return false;
                }
            }
            return true;
        }
        int block = -1;
        for (int k = 0; k < N; ++k) {
            const int c = cells[static_cast<std::size_t>(k)];
            if ((s.cand[static_cast<std::size_t>(c)] & bit) == 0) continue;
            const int b = blockOf(c);
            block = block == -1 || block == b ? b : -2;
            if (block == -2) return true;
        }
        if (block < 0) return true;
        const auto& box = geo_.unit[static_cast<std::size_t>(2 * N + block)];
        for (int k = 0; k < N; ++k) {
            const int c = box[static_cast<std::size_t>(k)];
            const bool onLine = u < N ? c / N == u : c % N == u - N;
            if (!onLine && (s.cand[static_cast<std::size_t>(c)] & bit) != 0 && !remove(s, c, v)) return false;
        }
        return true;
    }

    static int blockOf(int c) { return (c / N) / BW * BW + (c % N) / BW; }

    bool drain(State& s) {
        for (;;) {
            if (nakedLen_ > 0) {
                if (!settle(s, naked_[static_cast<std::size_t>(--nakedLen_)])) return false;
                continue;
            }
            if (hiddenLen_ > 0) {
                const int code = hidden_[static_cast<std::size_t>(--hiddenLen_)];
                if (!hiddenSingle(s, code / 32, Cand{1} << (code % 32))) return false;
                continue;
            }
            if (lockedLen_ > 0) {
                const int code = locked_[static_cast<std::size_t>(--lockedLen_)];
                if (!lockedCandidates(s, code / 32, code % 32)) return false;
                continue;
            }
            return true;
        }
    }

    int choose(const State& s) const {
        if (order_ == BranchOrder::RowOrder) {
            for (int c = 0; c < C; ++c)
                if (!single(s.cand[static_cast<std::size_t>(c)])) return c;
            return -1;
        }
        int best = -1;
        int bestCount = N + 1;
        for (int c = 0; c < C; ++c) {
            const Cand m = s.cand[static_cast<std::size_t>(c)];
            if (single(m)) continue;
            const int k = countBits(m);
            if (k < bestCount) {
                bestCount = k;
                best = c;
                if (k == 2) break;
            }
        }
        return best;
    }

    bool pollCancel() {
        if (cancel_ == nullptr || ++polls_ % 256 != 0) return cancelled;
        if (cancel_->load(std::memory_order_relaxed)) cancelled = true;
        return cancelled;
    }

    void search(int depth) {
        State& s = states_[static_cast<std::size_t>(depth)];
        if (s.settledCount == C) {
            ++found_;
            if (out_ != nullptr) {
                Grid g(static_cast<std::size_t>(C));
                for (int c = 0; c < C; ++c)
                    g[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(std::countr_zero(s.cand[static_cast<std::size_t>(c)]));
                out_->push_back(std::move(g));
            }
            return;
        }
        if (pollCancel()) return;
        const int c = choose(s);
        State& next = states_[static_cast<std::size_t>(depth + 1)];
        for (Cand open = s.cand[static_cast<std::size_t>(c)]; open != 0; open &= open - 1) {
            std::memcpy(&next, &s, sizeof(State));
            if (restrict(next, c, open & (~open + 1)) && propagate(next)) search(depth + 1);
            clearQueues();
            if (found_ >= limit_ || cancelled) return;
        }
    }

    const G& geo_;
    const std::atomic<bool>* cancel_;
    bool diagonal_ = false;
    std::array<Cand, C> start_{};
    std::vector<State> states_;
    std::array<std::uint16_t, C * 2> naked_{};
    std::array<std::uint16_t, U * N * 2> hidden_{};
    std::array<std::uint16_t, U * N * 4> locked_{};
    int nakedLen_ = 0;
    int hiddenLen_ = 0;
    int lockedLen_ = 0;
    int limit_ = 0;
    int found_ = 0;
    BranchOrder order_ = BranchOrder::MostConstrained;
    std::vector<Grid>* out_ = nullptr;
    unsigned polls_ = 0;
};

}  // namespace

CompletionCounter::CompletionCounter(const std::atomic<bool>* cancel) : cancel_(cancel) {}
CompletionCounter::~CompletionCounter() = default;

void CompletionCounter::load(const Board& board) {
    const int index = board.BW - 3;
    std::unique_ptr<Engine>& e = engines_[index];
    if (!e) {
        if (board.BW == 3) e = std::make_unique<KindEngine<3>>(cancel_);
        else if (board.BW == 4) e = std::make_unique<KindEngine<4>>(cancel_);
        else e = std::make_unique<KindEngine<5>>(cancel_);
    }
    active_ = e.get();
    active_->load(board);
}

int CompletionCounter::count(int limit, BranchOrder order, int cell, int value, std::vector<Grid>* found) {
    return active_->count(limit, order, cell, value, found);
}

bool CompletionCounter::cancelled() const { return active_ != nullptr && active_->cancelled; }

}  // namespace rastrix

#pragma once
// The counter's search for the 9 x 9 kind, on bit boards. For each value and band (three rows)
// a 27-bit mask holds the cells that may still take the value, bit 9 * row-in-band + column.
// A value is placed in a cell once the cell is the only one of its row in that mask; the cell then
// leaves the masks of the other values. Within a band, each value needs one cell in each of the
// three rows and each of the three blocks, so the rows and blocks it may use must admit a
// matching: one table look-up drops every cell that lies in no such matching, which covers locked
// candidates between blocks and rows. A band whose value is down to three columns (its rows sit
// in different blocks, hence in different columns) takes those columns, like any newly placed
// row's column, from the value's other bands. A dirty bit per mask tells which masks changed
// since their last narrowing; only those are narrowed again. Naked singles come from the cells'
// bit counts across values, hidden singles of columns and diagonals from each value's masks; a
// single is applied by taking its row and block away from the value, which leaves the cell alone
// in its row for the next narrowing to place.
//
// Why 9 x 9 has an engine of its own: most boards are 9 x 9, and the search counts at nearly every
// level. The general engine (kind_engine.hpp) keeps a candidate mask per cell and place counts per
// unit and value, and updates them cell by cell at every removal; here one value's band is one
// mask, and one table look-up narrows it: the general engine in its place takes some 1.5 times
// the instructions (see bench/README.md, "The 9 x 9 counter"). Both engines give the same counts
// and completions on 9 x 9 positions; tests/solver/counting/counter_engines_test.cpp holds them
// against each other.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "board/contract.hpp"
#include "solver/counting/counter_engine.hpp"
#include "solver/counting/tally_slots.hpp"
#include "solver/tuning.hpp"

namespace rastrix::counting {

class SudokuEngine final : public CounterEngine {
    static constexpr Cand BandFull = (Cand{1} << 27) - 1;
    static constexpr Cand RowBits = 0x1FF;
    static constexpr Cand kEveryValue = 0x1249249;  // bit v * 3 for each value v
    // Of v * 3 + band: v * 3 + (band + 1) % 3, and v * 3 + (band + 2) % 3.
    static constexpr std::array<std::uint8_t, 27> kNextBand{1,  2,  0,  4,  5,  3,  7,  8,  6,  10, 11, 9,  13, 14,
                                                            12, 16, 17, 15, 19, 20, 18, 22, 23, 21, 25, 26, 24};
    static constexpr std::array<std::uint8_t, 27> kLastBand{2,  0,  1,  5,  3,  4,  8,  6,  7,  11, 9,  10, 14, 12,
                                                            13, 17, 15, 16, 20, 18, 19, 23, 21, 22, 26, 24, 25};
    // Of v * 3 + band: the tally's slot of the band's first cell for v, band * 27 * 9 + v.
    static constexpr std::array<std::int16_t, 27> kFirstSlot{0, 243, 486, 1, 244, 487, 2, 245, 488, 3, 246, 489, 4, 247,
                                                             490, 5, 248, 491, 6, 249, 492, 7, 250, 493, 8, 251, 494};
    static constexpr std::array<std::uint8_t, 27> kBandOf{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1,
                                                          2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};  // of v * 3 + band

    struct State {
        std::array<Cand, 27> f;        // f[v * 3 + band]
        std::array<Cand, 3> unsolved;  // per band: cells without a value yet
        Cand dirty;                    // bit v * 3 + band: f changed since its last narrowing
    };

    struct Tables {
        std::array<Cand, 512> blocksOfRow{};  // 9-bit row -> the blocks (3 bits) it touches
        std::array<Cand, 512> keep{};         // row x block occupancy -> the cells that stay
        std::array<Cand, 512> single{};       // 9-bit row -> itself if it has one cell, else 0
        std::array<Cand, 27> others{};        // cell of a band -> the other cells of its row and block
        Tables() {
            for (int m = 0; m < 512; ++m)
                for (int k = 0; k < 3; ++k)
                    if ((m >> (3 * k)) & 7) at(blocksOfRow, m) |= Cand{1} << k;
            static constexpr int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
            for (int s = 0; s < 512; ++s) {
                Cand allowed = 0;
                for (const auto& p : perms) {
                    Cand m = 0;
                    for (int r = 0; r < 3; ++r) m |= Cand{1} << (r * 3 + p[r]);
                    if ((static_cast<Cand>(s) & m) == m) allowed |= m;
                }
                Cand cells = 0;
                for (int bit = 0; bit < 9; ++bit)
                    if ((allowed >> bit) & 1U) cells |= Cand{7} << ((bit / 3) * 9 + (bit % 3) * 3);
                at(keep, s) = cells;
            }
            for (Cand m = 1; m < 512; m <<= 1) single[m] = m;
            for (int i = 0; i < 27; ++i)
                at(others, i) = (rowMask(i / 9) | blockMask(i % 9 / 3)) & ~(Cand{1} << i);
        }
        static const Tables& get() {
            static const Tables t;
            return t;
        }
    };

public:
    SudokuEngine() : t_(Tables::get()) {}

    void load(const Board& board) override {
        diagonal_ = board.Diagonale;
        State& s = start_;
        s.f.fill(0);
        s.dirty = BandFull;
        s.unsolved.fill(BandFull);
        givens_.clear();
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const TFeld& cell = board.Arr[x][y];
                const Cand bit = Cand{1} << ((y % 3) * 9 + x);
                if (cell.Value >= 0) {
                    at(s.f, cell.Value * 3 + y / 3) |= bit;
                    givens_.push_back(y * 9 + x);
                    givens_.push_back(cell.Value);
                    continue;
                }
                for (Cand m = static_cast<Cand>(cell.Cand) & RowBits; m != 0; m &= m - 1)
                    at(s.f, std::countr_zero(m) * 3 + y / 3) |= bit;
            }
        baseReady_ = false;
    }

    // The loaded position with the empty cell (y * 9 + x) down to the values of `keep`. The
    // narrowing takes the shared base where it stands: its rules only take values away, so they
    // end where a load of the narrowed position would end.
    void narrow(int cell, Mask keep) {
        const int band = cell / 27;
        const Cand bit = Cand{1} << (cell % 27);
        for (int v = 0; v < 9; ++v) {
            if (holds(keep, v)) continue;
            at(start_.f, v * 3 + band) &= ~bit;
            if (baseReady_ && baseOk_) narrowTo(base_, v * 3 + band, ~bit);
        }
        if (baseReady_ && baseOk_) {
            tally_ = nullptr;  // the full narrowing, as the base gets
            baseOk_ = propagate(base_);
        }
    }

    // Keeps grids the caller no longer needs, up to kSpareGrids, for later completions to be
    // written to.
    void takeBack(std::vector<Grid>& grids) {
        for (Grid& g : grids) {
            if (spare_.size() >= kSpareGrids) return;
            if (g.size() == 81) spare_.push_back(std::move(g));
        }
    }

    CountResult count(const CountRequest& request) override {
        begin(request);
        tally_ = nullptr;  // the shared base gets the full narrowing, whatever the request
        if (!baseReady_) prepareBase();
        if (!baseOk_) return {};
        tally_ = request.tally;
        if (tally_ != nullptr) startTally();
        State& s = states_[0];
        s = base_;
        if (request.only && (!fix(s, request.only->value, request.only->cell) || !propagate(s))) return {};
        search(0);
        return result();
    }

private:
    // The loaded position with its givens placed and the rules applied, shared by every count.
    void prepareBase() {
        baseReady_ = true;
        base_ = start_;
        baseOk_ = true;
        for (std::size_t i = 0; i < givens_.size() && baseOk_; i += 2) baseOk_ = fix(base_, givens_[i + 1], givens_[i]);
        baseOk_ = baseOk_ && propagate(base_);
    }

    static constexpr Cand rowMask(int r) { return RowBits << (9 * r); }
    static constexpr Cand blockMask(int k) { return Cand{0x1C0E07} << (3 * k); }
    static constexpr Cand columns(Cand m) { return (m | m >> 9 | m >> 18) & RowBits; }
    static constexpr Cand inEveryRow(Cand cols) { return cols * 0x40201; }
    static constexpr Cand mainDiagonal(int band) { return Cand{0x100401} << (3 * band); }
    static constexpr Cand antiDiagonal(int band) { return Cand{0x1010100} >> (3 * band); }

    static void narrowTo(State& s, int index, Cand keep) {
        Cand& m = at(s.f, index);
        const Cand before = m;
        m &= keep;
        s.dirty |= Cand{m != before} << index;
    }

    // Leaves the cell (y * 9 + x) alone in its row and block for v: the next narrowing places it.
    bool fix(State& s, int v, int cell) { return fixIn(s, v, cell / 27, cell % 27); }
    // The same for cell i of the band: the callers that know both spare the division.
    bool fixIn(State& s, int v, int band, int i) {
        const int index = v * 3 + band;
        if (((at(s.f, index) >> i) & 1U) == 0) return false;
        narrowTo(s, index, ~at(t_.others, i));
        return true;
    }

    // The band rule for one value and band; places the rows it leaves with one cell and takes
    // their columns (or all three columns the value has left here) from the value's other bands.
    // `index`: v * 3 + band. The band is read from a table rather than divided out (measured, as
    // the other choices of this engine: bench/README.md, "The 9 x 9 counter").
    bool narrowBand(State& s, int index) {
        const int band = at(kBandOf, index);
        const int ofValue = index - band;  // v * 3
        Cand m = at(s.f, index);
        const Cand occupancy = t_.blocksOfRow[m & RowBits] | t_.blocksOfRow[(m >> 9) & RowBits] << 3 |
                               t_.blocksOfRow[m >> 18] << 6;
        m &= t_.keep[occupancy];
        if (m == 0) return false;
        const Cand singles = t_.single[m & RowBits] | t_.single[(m >> 9) & RowBits] << 9 | t_.single[m >> 18] << 18;
        const Cand fresh = singles & at(s.unsolved, band);
        // Placed rows took their columns from the other bands when they were placed.
        const Cand used = columns(m);
        const bool threeOrFewer = withoutLowest(withoutLowest(withoutLowest(used))) == 0;
        const Cand away = threeOrFewer ? used : columns(fresh);
        // Mostly the other bands have lost those columns before: a band down to three columns
        // gives them away again at every narrowing. Looking first whether any is left there; their
        // indices come from tables. A band with nothing to give away (no fresh row, more than
        // three columns) passes the look by.
        if (away != 0) {
            const int first = at(kNextBand, index);
            const int second = at(kLastBand, index);
            if (const Cand taken = inEveryRow(away); ((at(s.f, first) | at(s.f, second)) & taken) != 0) {
                narrowTo(s, first, ~taken);
                narrowTo(s, second, ~taken);
            }
        }
        if (fresh != 0) {
            at(s.unsolved, band) &= ~fresh;
            Cand* bandMasks = &at(s.f, band);
            // The value's own mask is set below; emptied here, the loop passes it by.
            at(s.f, index) = 0;
            for (int w = 0; w < 9; ++w)
                if ((bandMasks[3 * w] & fresh) != 0) {
                    bandMasks[3 * w] &= ~fresh;
                    s.dirty |= Cand{1} << (3 * w + band);
                }
            if (diagonal_) {
                for (int b = 0; b < 3; ++b) {
                    if (b == band) continue;
                    if ((fresh & mainDiagonal(band)) != 0) narrowTo(s, ofValue + b, ~mainDiagonal(b));
                    if ((fresh & antiDiagonal(band)) != 0) narrowTo(s, ofValue + b, ~antiDiagonal(b));
                }
            }
        }
        // Narrowing again would change nothing. The caller has cleared the mask's dirty bit, and
        // nothing above sets it again.
        at(s.f, index) = m;
        return true;
    }

    // Narrows every mask changed since its last narrowing until none is; `touched` collects
    // their bits.
    bool narrowChanged(State& s, Cand& touched) {
        while (s.dirty != 0) {
            const int index = std::countr_zero(s.dirty);
            touched |= s.dirty;
            s.dirty &= s.dirty - 1;
            if (!narrowBand(s, index)) return false;
        }
        return true;
    }

    // Cells with a single value take it; a cell with none fails. Only the bands with a mask in
    // `changed` (bit v * 3 + band) are looked at: the others are as they were when last looked
    // at, with no such cell then.
    bool nakedSingles(State& s, Cand changed, bool& progress) {
        for (int band = 0; band < 3; ++band) {
            const Cand open = at(s.unsolved, band);
            if (open == 0 || (changed & (kEveryValue << band)) == 0) continue;
            Cand once = 0;
            Cand twice = 0;
            for (int v = 0; v < 9; ++v) {
                const Cand m = at(s.f, v * 3 + band);
                twice |= once & m;
                once |= m;
            }
            if ((open & ~once) != 0) return false;
            const Cand singles = open & ~twice;
            if (singles == 0) continue;
            progress = true;
            // Each such cell holds one value, so the look ends once all are taken.
            Cand left = singles;
            for (int v = 0; v < 9 && left != 0; ++v) {
                const Cand hits = at(s.f, v * 3 + band) & left;
                left &= ~hits;
                for (Cand hit = hits; hit != 0; hit &= hit - 1) fixIn(s, v, band, std::countr_zero(hit));
            }
        }
        return true;
    }

    // Columns and diagonals of one value: none without a cell, and a single open cell takes it.
    bool valueLines(State& s, int v, bool& progress) {
        const int first = v * 3;
        Cand once = 0;
        Cand twice = 0;
        for (int b = 0; b < 3; ++b) {
            const Cand m = at(s.f, first + b);
            const Cand r0 = m & RowBits;
            const Cand r1 = (m >> 9) & RowBits;
            const Cand r2 = m >> 18;
            const Cand here = r0 | r1 | r2;
            twice |= (once & here) | (r0 & r1) | (r0 & r2) | (r1 & r2);
            once |= here;
        }
        if (once != RowBits) return false;
        if (const Cand hidden = once & ~twice; hidden != 0)
            for (int b = 0; b < 3; ++b)
                for (Cand hit = at(s.f, first + b) & inEveryRow(hidden) &
                                at(s.unsolved, b);
                     hit != 0; hit &= hit - 1) {
                    fixIn(s, v, b, std::countr_zero(hit));
                    progress = true;
                }
        if (!diagonal_) return true;
        return diagonalSingle(s, v, mainDiagonal, progress) && diagonalSingle(s, v, antiDiagonal, progress);
    }

    bool diagonalSingle(State& s, int v, Cand (*diagonal)(int), bool& progress) {
        const int first = v * 3;
        int cells = 0;
        int band = 0;
        for (int b = 0; b < 3; ++b) {
            const int k = countValues(at(s.f, first + b) & diagonal(b));
            if (k != 0) band = b;
            cells += k;
        }
        if (cells == 0) return false;
        if (cells > 1) return true;
        const Cand open = at(s.f, first + band) & diagonal(band) & at(s.unsolved, band);
        if (open != 0) {
            fixIn(s, v, band, std::countr_zero(open));
            progress = true;
        }
        return true;
    }

    static bool solved(const State& s) { return (s.unsolved[0] | s.unsolved[1] | s.unsolved[2]) == 0; }

    // The band rule to a standstill, then naked singles, then, dearer, columns and diagonals of
    // the values narrowed since they were last looked at; again while any of them finds one.
    // A tally leaves the columns and diagonals out: the band rule alone keeps every full grid
    // it reaches valid (a placed row takes its column from the value's other bands and, with
    // the rule on, its diagonals), and the tally's own cuts make the cheaper nodes pay.
    bool propagate(State& s) {
        Cand touched = 0;
        for (;;) {
            Cand changed = 0;
            if (!narrowChanged(s, changed)) return false;
            touched |= changed;
            if (solved(s)) return true;
            bool progress = false;
            if (!nakedSingles(s, changed, progress)) return false;
            if (progress) continue;
            if (tally_ != nullptr) return true;
            for (int v = 0; v < 9; ++v)
                if (((touched >> (3 * v)) & 7) != 0 && !valueLines(s, v, progress)) return false;
            touched = 0;
            if (!progress) return true;
        }
    }

    // For a tally: of the open cells where a value may still raise a slot, the first in row order
    // with two values, else the first with three, else the first with the fewest; its values
    // that raise none end at once when no other cell has one. Failing that (only placed cells
    // raise slots, so any completion below will do), the cell firstWithFewest would choose when
    // it has two or three values, read off the same sums; none otherwise. A cell of many values
    // where one of few would do can keep a count long in parts without completions (see
    // bench/README.md, "The 9 x 9 counter", for this choice against the others).
    std::optional<int> chooseForTally(const State& s) const {
        std::array<Cand, 3> withTwo;
        std::array<Cand, 3> withThree;
        std::array<Cand, 3> withMore;
        // The first cell in row order of the first of the groups that has one, if any.
        const auto firstIn = [](std::initializer_list<const std::array<Cand, 3>*> groups) -> std::optional<int> {
            for (const std::array<Cand, 3>* with : groups)
                for (int band = 0; band < 3; ++band)
                    if (const Cand cells = at(*with, band); cells != 0) return band * 27 + std::countr_zero(cells);
            return std::nullopt;
        };
        // A band with such a cell of two values ends the look before the later bands are summed.
        for (int band = 0; band < 3; ++band) {
            const BandCounts c = countsOf<true>(s, band);
            const Cand open = at(s.unsolved, band) & c.needed;
            at(withTwo, band) = open & c.two & ~c.three;
            if (at(withTwo, band) != 0) return band * 27 + std::countr_zero(at(withTwo, band));
            at(withThree, band) = open & c.three & ~c.four;
            at(withMore, band) = open;
        }
        if (const std::optional<int> cell = firstIn({&withThree})) return cell;
        if ((at(withMore, 0) | at(withMore, 1) | at(withMore, 2)) != 0) return firstWithFewest(s, withMore);
        // The sums again here rather than kept from above.
        for (int band = 0; band < 3; ++band) {
            const BandCounts c = countsOf<false>(s, band);
            const Cand unsolved = at(s.unsolved, band);
            if ((unsolved & ~c.two) != 0) return std::nullopt;  // a cell with fewer than two values
            at(withTwo, band) = unsolved & c.two & ~c.three;
            at(withThree, band) = unsolved & c.three & ~c.four;
        }
        return firstIn({&withTwo, &withThree});
    }

    // The cells of a band by how many values they hold, up to four: bit i of `two` when cell i
    // holds two values or more, and so on; with withNeed, `needed` the cells where a value may
    // still raise a slot of the tally.
    struct BandCounts {
        Cand two = 0;
        Cand three = 0;
        Cand four = 0;
        Cand needed = 0;
    };
    template <bool withNeed>
    BandCounts countsOf(const State& s, int band) const {
        BandCounts c;
        Cand one = 0;
        for (int v = 0; v < 9; ++v) {
            const Cand m = at(s.f, v * 3 + band);
            c.four |= c.three & m;
            c.three |= c.two & m;
            c.two |= one & m;
            one |= m;
            if constexpr (withNeed) c.needed |= m & at(need_, v * 3 + band);
        }
        return c;
    }

    // The cell to branch on: in row order the first open one. Otherwise a cell with two values,
    // the one whose values have the most other places in its row and block (so either choice
    // removes the most), else the first with the fewest values.
    // Of a state with an open cell.
    int choose(const State& s) const {
        if (order_ == BranchOrder::RowOrder) {
            int band = 0;
            while (band < 2 && at(s.unsolved, band) == 0) ++band;
            RASTRIX_ASSERT(at(s.unsolved, band) != 0);
            return band * 27 + std::countr_zero(at(s.unsolved, band));
        }
        std::optional<int> best;
        int bestReach = -1;  // below any reach
        for (int band = 0; band < 3 && tally_ == nullptr; ++band) {
            const Cand open = at(s.unsolved, band);
            if (open == 0) continue;
            const Cand* f = &at(s.f, band);
            Cand one = 0;
            Cand two = 0;
            Cand three = 0;
            for (int v = 0; v < 9; ++v) {
                const Cand m = f[3 * v];
                three |= two & m;
                two |= one & m;
                one |= m;
            }
            const Cand pairs = open & two & ~three;
            if (pairs == 0) continue;
            std::array<int, 27> reach;
            for (Cand p = pairs; p != 0; p &= p - 1) at(reach, std::countr_zero(p)) = 0;
            for (int v = 0; v < 9; ++v)
                for (Cand hit = f[3 * v] & pairs; hit != 0; hit &= hit - 1) {
                    const int i = std::countr_zero(hit);
                    at(reach, i) += countValues(f[3 * v] & at(t_.others, i));
                }
            for (Cand p = pairs; p != 0; p &= p - 1) {
                const int i = std::countr_zero(p);
                if (at(reach, i) > bestReach) {
                    bestReach = at(reach, i);
                    best = band * 27 + i;
                }
            }
        }
        if (best) return *best;
        if (tally_ != nullptr)
            if (const std::optional<int> cell = chooseForTally(s)) return *cell;
        return firstWithFewest(s, s.unsolved);
    }

    // In row order the first cell of `among`, which holds one, with the fewest values. Each
    // band's value counts are added up bit-sliced, four bits per cell, instead of cell by cell.
    int firstWithFewest(const State& s, const std::array<Cand, 3>& among) const {
        RASTRIX_ASSERT((at(among, 0) | at(among, 1) | at(among, 2)) != 0);
        std::array<std::array<Cand, 4>, 3> bits{};  // per band, bit b of each cell's count
        for (int band = 0; band < 3; ++band) {
            std::array<Cand, 4>& c = at(bits, band);
            for (int v = 0; v < 9; ++v) {
                Cand carry = at(s.f, v * 3 + band);
                for (Cand& plane : c) {
                    const Cand next = plane & carry;
                    plane ^= carry;
                    carry = next;
                }
            }
        }
        for (int k = 0; k <= 9; ++k)
            for (int band = 0; band < 3; ++band) {
                Cand cells = at(among, band);
                for (int b = 0; b < 4; ++b) cells &= ((k >> b) & 1) != 0 ? at(at(bits, band), b) : ~at(at(bits, band), b);
                if (cells != 0) return band * 27 + std::countr_zero(cells);
            }
        __builtin_unreachable();  // every cell holds from 0 to 9 values
    }

    void startTally() {
        limit_ = 82 * 81 * 9;  // never reached: each completion met raises a slot below two
        need_.fill(0);
        // A cell's slots below two are found eight at a time as the bytes of one word, and a
        // cell without any (every placed cell) is passed over at once.
        const std::int8_t* slots = tally_->data();
        for (int band = 0; band < 3; ++band)
            for (int i = 0; i < 27; ++i, slots += 9)
                for (Cand low = slotsBelowTwo(slots); low != 0; low &= low - 1)
                    at(need_, std::countr_zero(low) * 3 + band) |= Cand{1} << i;
        seeds_.clear();
        if (out_ != nullptr)
            for (const Grid& g : *out_) seeds_.push_back(g.data());  // the data stays where it is
        std::sort(seeds_.begin(), seeds_.end(), gridBefore);
    }

    // Whether a completion below s could raise a slot of the tally below two.
    bool raisesTally(const State& s) const {
        Cand any = 0;
        for (int i = 0; i < 27; ++i) any |= at(s.f, i) & at(need_, i);
        return any != 0;
    }

    void addToTally(const State& s) {
        for (int i = 0; i < 27; ++i)
            for (Cand hit = at(s.f, i) & at(need_, i); hit != 0; hit &= hit - 1) {
                const int bit = std::countr_zero(hit);
                std::int8_t& c = at(*tally_, at(kFirstSlot, i) + bit * 9);
                if (++c == 2) at(need_, i) &= ~(Cand{1} << bit);
            }
    }

    // The grids' values in lexicographic order, compared eight at a time: the lowest differing
    // byte of two little-endian words is their first differing value.
    static bool gridBefore(const std::int8_t* a, const std::int8_t* b) {
        static_assert(std::endian::native == std::endian::little, "byte i of the word is value i");
        for (int i = 0; i < 80; i += 8) {
            std::uint64_t x;
            std::uint64_t y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (const std::uint64_t differ = x ^ y; differ != 0) {
                const int shift = std::countr_zero(differ) & ~7;
                return ((x >> shift) & 0xFF) < ((y >> shift) & 0xFF);
            }
        }
        return a[80] < b[80];
    }

    // Bits 0-6 of x, each to bit 0 of its own byte, read from a table of the 128 cases built by
    // a product: its terms x << 7k do not overlap, and term k brings bit k to bit 8k.
    static constexpr std::array<std::uint64_t, 128> kBytesOf = [] {
        std::array<std::uint64_t, 128> bytes{};
        for (std::uint64_t x = 0; x < 128; ++x) bytes[x] = (x * 0x0002040810204081ULL) & 0x0101010101010101ULL;
        return bytes;
    }();
    static std::uint64_t toBytes(Cand x) { return kBytesOf[x & 0x7F]; }

    // A solved state's grid: per band, the cells whose value has bit b set form a plane, and
    // seven cells at a time take their four value bits from the planes as whole bytes.
    Grid gridOf(const State& s) {
        static_assert(std::endian::native == std::endian::little, "the bytes go to the cells in little-endian order");
        Grid g;
        if (spare_.empty()) {
            g.resize(81);
        } else {
            g = std::move(spare_.back());
            spare_.pop_back();
        }
        for (int band = 0; band < 3; ++band) {
            const Cand* f = &at(s.f, band);  // f[3 * v]: the value's cells in this band
            const std::array<Cand, 4> planes{f[3] | f[9] | f[15] | f[21], f[6] | f[9] | f[18] | f[21],
                                             f[12] | f[15] | f[18] | f[21], f[24]};
            for (int first = 0; first < 27; first += 7) {
                std::uint64_t bytes = 0;
                for (int b = 0; b < 4; ++b) bytes |= toBytes(at(planes, b) >> first) << b;
                std::memcpy(g.data() + band * 27 + first, &bytes, first < 21 ? 7 : 6);
            }
        }
        return g;
    }

    void record(const State& s) {
        if (tally_ != nullptr) {
            if (!raisesTally(s)) return;
            if (!seeds_.empty()) {
                Grid g = gridOf(s);
                if (std::binary_search(seeds_.begin(), seeds_.end(), g.data(), gridBefore)) return;
                addToTally(s);
                ++found_;
                if (out_ != nullptr) out_->push_back(std::move(g));
                return;
            }
            addToTally(s);
        }
        ++found_;
        if (out_ != nullptr) out_->push_back(gridOf(s));
    }

    void search(int depth) {
        State& s = at(states_, depth);
        if (solved(s)) {
            record(s);
            return;
        }
        if (tally_ != nullptr && !raisesTally(s)) return;
        if (pollCancel()) return;
        if (!spendBranching()) return;
        const int cell = choose(s);
        const int band = cell / 27;
        const int i = cell % 27;
        State& next = at(states_, depth + 1);
        Cand values = 0;  // bit v: the cell may take v
        Cand needed = 0;  // bit v: and the tally still asks about v there
        for (int v = 0; v < 9; ++v) {
            values |= ((at(s.f, v * 3 + band) >> i) & 1U) << v;
            if (tally_ != nullptr) needed |= ((at(need_, v * 3 + band) >> i) & 1U) << v;
        }
        needed &= values;
        // A tally tries first the values whose slot in this cell it still asks about.
        for (const Cand group : {needed, values & ~needed})
            for (Cand left = group; left != 0; left &= left - 1) {
                const int v = std::countr_zero(left);
                next = s;
                // Narrowing only takes cells away, so a branch that raises no slot before it
                // raises none after. A branch whose own slot is still asked raises it; only the
                // others look at every mask.
                if (fixIn(next, v, band, i) &&
                    (tally_ == nullptr || ((at(need_, v * 3 + band) >> i) & 1U) != 0 || raisesTally(next)) &&
                    propagate(next))
                    search(depth + 1);
                if (done()) return;
            }
    }

    const Tables& t_;
    bool diagonal_ = false;
    State start_{};
    State base_{};
    bool baseReady_ = false;
    bool baseOk_ = false;
    std::vector<int> givens_;  // cell, value pairs
    std::vector<std::int8_t>* tally_ = nullptr;
    std::array<Cand, 27> need_{};  // like State::f: the cells whose slot for the value is below two
    std::vector<const std::int8_t*> seeds_;  // the values of the completions tallied before the count, sorted
    std::array<State, 82> states_{};  // one per depth: a branching places at least one of 81 cells
    // Grids taken back (takeBack), each written over whole by gridOf: reused rather than allocated.
    static constexpr std::size_t kSpareGrids = tuning::kSpareNineGrids;
    std::vector<Grid> spare_;
};

}  // namespace rastrix::counting

#pragma once
// The counter's search for the 9 x 9 kind, on bit boards: for each value and band (three rows),
// a 27-bit mask of the cells that may still take the value, bit 9 * row-in-band + column. Within
// a band, each value needs one cell in each of the three rows and each of the three blocks, so
// the rows and blocks it may use must admit a matching: one table look-up drops every cell that
// lies in no such matching, which covers locked candidates between blocks and rows. Naked singles
// come from the cells' bit counts across values, hidden singles from rows, columns and diagonals.

#include <array>
#include <bit>

#include "solver/counter_engine.hpp"

namespace rastrix::counting {

class SudokuEngine final : public CompletionCounter::Engine {
    static constexpr Cand BandFull = (Cand{1} << 27) - 1;
    static constexpr Cand RowBits = 0x1FF;

    struct State {
        std::array<Cand, 27> f;       // f[v * 3 + band]
        std::array<Cand, 3> unsolved;  // per band: cells without a value yet
        int placed;
        Cand dirty;  // bit v * 3 + band: mask changed since its band was last narrowed
    };

    struct Tables {
        std::array<Cand, 512> blocksOfRow{};  // 9-bit row -> the blocks (3 bits) it touches
        std::array<Cand, 512> keep{};         // row x block occupancy -> the cells that stay
        Tables() {
            for (int m = 0; m < 512; ++m)
                for (int k = 0; k < 3; ++k)
                    if ((m >> (3 * k)) & 7) blocksOfRow[static_cast<std::size_t>(m)] |= Cand{1} << k;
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
                keep[static_cast<std::size_t>(s)] = cells;
            }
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
        s.unsolved.fill(BandFull);
        s.placed = 0;
        s.dirty = 0;
        givens_.clear();
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const TFeld& cell = board.Arr[x][y];
                const Cand bit = Cand{1} << ((y % 3) * 9 + x);
                if (cell.Value >= 0) {
                    s.f[static_cast<std::size_t>(cell.Value * 3 + y / 3)] |= bit;
                    givens_.push_back(y * 9 + x);
                    givens_.push_back(cell.Value);
                    continue;
                }
                for (Cand m = static_cast<Cand>(cell.Cand) & RowBits; m != 0; m &= m - 1)
                    s.f[static_cast<std::size_t>(std::countr_zero(m) * 3 + y / 3)] |= bit;
            }
        s.dirty = (Cand{1} << 27) - 1;
        baseReady_ = false;
    }

    int count(int limit, BranchOrder order, int cell, int value, std::vector<Grid>* found, long maxNodes) override {
        limit_ = limit;
        found_ = 0;
        order_ = order;
        out_ = found;
        nodesLeft_ = maxNodes;
        cancelled = false;
        if (!baseReady_) prepareBase();
        if (!baseOk_) return 0;
        State& s = states_[0];
        s = base_;
        if (cell >= 0 && (!assign(s, value, cell) || !propagate(s))) return 0;
        search(0);
        return nodesLeft_ == -2 ? -1 : found_;
    }

private:
    // The loaded position with its givens placed and the rules applied, shared by every count.
    void prepareBase() {
        baseReady_ = true;
        base_ = start_;
        baseOk_ = true;
        for (std::size_t i = 0; i < givens_.size() && baseOk_; i += 2) baseOk_ = assign(base_, givens_[i + 1], givens_[i]);
        baseOk_ = baseOk_ && propagate(base_);
    }

    static constexpr Cand rowMask(int r) { return RowBits << (9 * r); }
    static constexpr Cand blockMask(int k) { return Cand{0x1C0E07} << (3 * k); }
    static constexpr Cand columnMask(int c) { return Cand{0x40201} << c; }

    static Cand narrowTo(State& s, int index, Cand keep) {
        Cand& m = s.f[static_cast<std::size_t>(index)];
        const Cand before = m;
        m &= keep;
        if (m != before) s.dirty |= Cand{1} << index;
        return m;
    }

    // Places v in cell (y * 9 + x) and takes it from the cell's row, column, block and
    // diagonals, and every other value from the cell.
    bool assign(State& s, int v, int cell) {
        const int band = cell / 27;
        const int i = cell % 27;
        const Cand bit = Cand{1} << i;
        if ((s.f[static_cast<std::size_t>(v * 3 + band)] & bit) == 0) return false;
        if ((s.unsolved[static_cast<std::size_t>(band)] & bit) == 0) return true;
        s.unsolved[static_cast<std::size_t>(band)] &= ~bit;
        ++s.placed;
        for (int w = 0; w < 9; ++w)
            if (w != v) narrowTo(s, w * 3 + band, ~bit);
        const int column = i % 9;
        narrowTo(s, v * 3 + band, ~(rowMask(i / 9) | blockMask(column / 3)) | bit);
        for (int b = 0; b < 3; ++b)
            if (b != band) narrowTo(s, v * 3 + b, ~columnMask(column));
        if (diagonal_) {
            const int y = cell / 9;
            if (column == y || column == 8 - y)
                for (int j = 0; j < 9; ++j) {
                    if (j == y) continue;
                    Cand away = 0;
                    if (column == y) away |= Cand{1} << ((j % 3) * 9 + j);
                    if (column == 8 - y) away |= Cand{1} << ((j % 3) * 9 + 8 - j);
                    narrowTo(s, v * 3 + j / 3, ~away);
                }
        }
        return true;
    }

    // Cells with a single value take it; a cell with none fails.
    bool nakedSingles(State& s, bool& progress) {
        for (int band = 0; band < 3; ++band) {
            Cand once = 0;
            Cand twice = 0;
            for (int v = 0; v < 9; ++v) {
                const Cand m = s.f[static_cast<std::size_t>(v * 3 + band)];
                twice |= once & m;
                once |= m;
            }
            const Cand open = s.unsolved[static_cast<std::size_t>(band)];
            if ((open & ~once) != 0) return false;
            for (Cand singles = open & ~twice; singles != 0; singles &= singles - 1) {
                const int i = std::countr_zero(singles);
                int v = 0;
                while (v < 9 && ((s.f[static_cast<std::size_t>(v * 3 + band)] >> i) & 1U) == 0) ++v;
                if (v == 9 || !assign(s, v, band * 27 + i)) return false;
                progress = true;
            }
        }
        return true;
    }

    // The band rule for one value and band, then the rows it leaves with one cell.
    bool narrowBand(State& s, int v, int band, bool& progress) {
        const int index = v * 3 + band;
        const Cand m = s.f[static_cast<std::size_t>(index)];
        const Cand occupancy = t_.blocksOfRow[m & RowBits] | t_.blocksOfRow[(m >> 9) & RowBits] << 3 |
                               t_.blocksOfRow[m >> 18] << 6;
        const Cand kept = narrowTo(s, index, t_.keep[occupancy]);
        if (kept == 0) return false;
        const Cand open = s.unsolved[static_cast<std::size_t>(band)];
        for (int r = 0; r < 3; ++r) {
            const Cand row = kept & rowMask(r);
            if ((row & (row - 1)) == 0 && (row & open) != 0) {
                if (!assign(s, v, band * 27 + std::countr_zero(row))) return false;
                progress = true;
            }
        }
        return true;
    }

    // Columns and diagonals of one value: none without a cell, and a single cell takes it.
    bool valueLines(State& s, int v, bool& progress) {
        Cand once = 0;
        Cand twice = 0;
        Cand slices[9];
        for (int band = 0; band < 3; ++band) {
            const Cand m = s.f[static_cast<std::size_t>(v * 3 + band)];
            for (int r = 0; r < 3; ++r) {
                const Cand row = (m >> (9 * r)) & RowBits;
                slices[band * 3 + r] = row;
                twice |= once & row;
                once |= row;
            }
        }
        if (once != RowBits) return false;
        for (Cand hidden = once & ~twice; hidden != 0; hidden &= hidden - 1) {
            const int x = std::countr_zero(hidden);
            int y = 0;
            while (y < 9 && ((slices[y] >> x) & 1U) == 0) ++y;
            if (y == 9) return false;
            if ((s.unsolved[static_cast<std::size_t>(y / 3)] >> ((y % 3) * 9 + x)) & 1U) {
                if (!assign(s, v, y * 9 + x)) return false;
                progress = true;
            }
        }
        if (!diagonal_) return true;
        Cand main = 0;
        Cand anti = 0;
        for (int y = 0; y < 9; ++y) {
            main |= ((slices[y] >> y) & 1U) << y;
            anti |= ((slices[y] >> (8 - y)) & 1U) << y;
        }
        if (main == 0 || anti == 0) return false;
        if ((main & (main - 1)) == 0) {
            const int y = std::countr_zero(main);
            if (((s.unsolved[static_cast<std::size_t>(y / 3)] >> ((y % 3) * 9 + y)) & 1U) != 0) {
                if (!assign(s, v, y * 9 + y)) return false;
                progress = true;
            }
        }
        if ((anti & (anti - 1)) == 0) {
            const int y = std::countr_zero(anti);
            if (((s.unsolved[static_cast<std::size_t>(y / 3)] >> ((y % 3) * 9 + 8 - y)) & 1U) != 0) {
                if (!assign(s, v, y * 9 + 8 - y)) return false;
                progress = true;
            }
        }
        return true;
    }

    // Naked singles and the band rule to a standstill first; columns and diagonals, dearer, only
    // then, for the values changed since they were last looked at.
    bool propagate(State& s) {
        Cand values = 0;
        for (;;) {
            bool progress = false;
            if (!nakedSingles(s, progress)) return false;
            while (s.dirty != 0) {
                const int index = std::countr_zero(s.dirty);
                s.dirty &= s.dirty - 1;
                values |= Cand{1} << (index / 3);
                if (!narrowBand(s, index / 3, index % 3, progress)) return false;
            }
            if (progress) continue;
            if (values == 0) return true;
            for (; values != 0; values &= values - 1)
                if (!valueLines(s, std::countr_zero(values), progress)) return false;
            if (!progress && s.dirty == 0) return true;
        }
    }

    // The cell to branch on: in row order the first open one; otherwise one with two values,
    // else one with the fewest.
    int choose(const State& s) const {
        if (order_ == BranchOrder::RowOrder) {
            for (int band = 0; band < 3; ++band)
                if (s.unsolved[static_cast<std::size_t>(band)] != 0)
                    return band * 27 + std::countr_zero(s.unsolved[static_cast<std::size_t>(band)]);
            return -1;
        }
        for (int band = 0; band < 3; ++band) {
            const Cand open = s.unsolved[static_cast<std::size_t>(band)];
            if (open == 0) continue;
            Cand one = 0;
            Cand two = 0;
            Cand three = 0;
            for (int v = 0; v < 9; ++v) {
                const Cand m = s.f[static_cast<std::size_t>(v * 3 + band)];
                three |= two & m;
                two |= one & m;
                one |= m;
            }
            const Cand pairs = open & two & ~three;
            if (pairs != 0) return band * 27 + std::countr_zero(pairs);
        }
        int best = -1;
        int bestCount = 10;
        for (int band = 0; band < 3; ++band)
            for (Cand open = s.unsolved[static_cast<std::size_t>(band)]; open != 0; open &= open - 1) {
                const int i = std::countr_zero(open);
                int k = 0;
                for (int v = 0; v < 9; ++v) k += static_cast<int>((s.f[static_cast<std::size_t>(v * 3 + band)] >> i) & 1U);
                if (k < bestCount) {
                    bestCount = k;
                    best = band * 27 + i;
                }
            }
        return best;
    }

    bool pollCancel() {
        if (cancel == nullptr || ++polls_ % 256 != 0) return cancelled;
        if (cancel->load(std::memory_order_relaxed)) cancelled = true;
        return cancelled;
    }

    void record(const State& s) {
        ++found_;
        if (out_ == nullptr) return;
        Grid g(81);
        for (int v = 0; v < 9; ++v)
            for (int band = 0; band < 3; ++band)
                for (Cand m = s.f[static_cast<std::size_t>(v * 3 + band)]; m != 0; m &= m - 1) {
                    const int i = std::countr_zero(m);
                    g[static_cast<std::size_t>(band * 27 + i)] = static_cast<std::int8_t>(v);
                }
        out_->push_back(std::move(g));
    }

    void search(int depth) {
        State& s = states_[static_cast<std::size_t>(depth)];
        if (s.placed == 81) {
            record(s);
            return;
        }
        if (pollCancel()) return;
        if (nodesLeft_ >= 0 && --nodesLeft_ < 0) {
            nodesLeft_ = -2;
            return;
        }
        const int cell = choose(s);
        const int band = cell / 27;
        const int i = cell % 27;
        State& next = states_[static_cast<std::size_t>(depth + 1)];
        for (int v = 0; v < 9; ++v) {
            if (((s.f[static_cast<std::size_t>(v * 3 + band)] >> i) & 1U) == 0) continue;
            next = s;
            if (assign(next, v, cell) && propagate(next)) search(depth + 1);
            if (found_ >= limit_ || cancelled || nodesLeft_ == -2) return;
        }
    }

    const Tables& t_;
    bool diagonal_ = false;
    State start_{};
    State base_{};
    bool baseReady_ = false;
    bool baseOk_ = false;
    std::vector<int> givens_;  // cell, value pairs
    std::array<State, 82> states_{};
    int limit_ = 0;
    int found_ = 0;
    BranchOrder order_ = BranchOrder::MostConstrained;
    std::vector<Grid>* out_ = nullptr;
    unsigned polls_ = 0;
    long nodesLeft_ = -1;  // -1: no limit; -2: limit reached
};

}  // namespace rastrix::counting

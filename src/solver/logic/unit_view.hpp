#pragma once
// The cells of one unit seen value by value: for each value, which of the unit's cells (bit k
// for the k-th cell in the unit's scan order) hold it as a candidate, and which hold it as their
// only candidate. The passes keep it up to date as they place values, so that each test of a
// scan becomes one mask operation.

#include <array>
#include <cstdint>

#include "board/bits.hpp"
#include "board/board.hpp"
#include "board/indexing.hpp"

namespace rastrix::logic {

// `size`: the unit's cells, which is also the number of values; fixed at compile time, so the
// view holds and clears only the values of its kind (see bench/README.md, "Logic").
template <int size>
class UnitView {
public:
    // cellAt(k) is the k-th cell of the unit, k = 0 .. size - 1.
    template <class CellAt>
    void build(CellAt cellAt) {
        holding_.fill(0);
        only_.fill(0);
        for (int k = 0; k < size; ++k) take(k, cellAt(k).Cand);
    }

    std::uint32_t holding(int v) const { return at(holding_, v); }
    std::uint32_t only(int v) const { return at(only_, v); }

    // The k-th cell now holds `cand` (read back after a placement changed it).
    void update(int k, Mask cand) {
        const std::uint32_t bit = std::uint32_t{1} << k;
        for (int v = 0; v < size; ++v) {
            at(holding_, v) &= ~bit;
            at(only_, v) &= ~bit;
        }
        take(k, cand);
    }

private:
    // A placed cell (no candidates) is passed over at once, and a cell's lowest value is taken
    // apart from the others, so that the test for a single one is made once (see
    // bench/README.md, "Logic").
    void take(int k, Mask cand) {
        cand &= fullMask(size - 1);
        if (cand == 0) return;
        const std::uint32_t bit = std::uint32_t{1} << k;
        const int lowest = lowestValue(cand);
        at(holding_, lowest) |= bit;
        const Mask others = withoutLowest(cand);
        if (others == 0) {
            at(only_, lowest) |= bit;
            return;
        }
        for (int v : valuesOf(others)) at(holding_, v) |= bit;
    }

    std::array<std::uint32_t, toSize(size)> holding_{};
    std::array<std::uint32_t, toSize(size)> only_{};
};

}  // namespace rastrix::logic

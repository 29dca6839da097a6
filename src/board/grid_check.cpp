/*
 * Gathers each main diagonal's values in a mask, where a repeated value meets its own bit.
 */
#include "board/grid_check.hpp"

#include "board/units.hpp"

namespace rastrix {

bool diagonalsDistinct(const Board& b) {
    const KindUnits& units = KindUnits::of(b.kind());
    const int n = units.edge();
    for (int diagonal : {units.diagonalUnit(), units.antiDiagonalUnit()}) {
        Mask seen = 0;
        for (int c : units.cells(diagonal)) {
            // A cell index is y * n + x: remainder column, quotient row.
            const int v = b.Arr[c % n][c / n].Value;
            if (v < 0) continue;
            if (holds(seen, v)) return false;
            seen |= bitOf(v);
        }
    }
    return true;
}

}  // namespace rastrix

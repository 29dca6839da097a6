#include "solver/techniques.hpp"

namespace rastrix {

namespace {

// One block and one value. Scans the block's cells row by row (rows that still miss v only),
// placing every cell that is exactly {v} and noting which local columns and rows hold v.
// Then: one column and one row left is a hidden single; one column (or row) alone points,
// and v leaves that column (or row) outside the block.
void blockValue(Board& b, int xb, int yb, int v) {
    const int bw = b.BW;
    const Mask only = bitOf(v);
    const Mask allLocal = (Mask{1} << bw) - 1;
    Mask columns = 0;  // bit i: local column i holds v (ArrXB)
    Mask rows = 0;     // bit j: local row j holds v (ArrYB)
    for (int y = yb; y < yb + bw; ++y) {
        if (!holds(b.ArrY[y], v)) continue;
        for (int x = xb; x < xb + bw; ++x) {
            const Mask cand = b.Arr[x][y].Cand;
            if (!holds(cand, v)) continue;
            if (cand == only) {
                b.SetValue(x, y, v);
                columns = rows = allLocal;
            } else {
                columns |= bitOf(x - xb);
                rows |= bitOf(y - yb);
            }
        }
    }
    const bool oneColumn = countValues(columns) == 1;
    const bool oneRow = countValues(rows) == 1;
    const int lastX = xb + highestValue(columns);
    const int lastY = yb + highestValue(rows);
    if (oneColumn && oneRow) {
        b.SetValue(lastX, lastY, v);
    } else if (oneColumn) {
        const Mask keep = BInv[v];
        for (int y = 0; y <= b.LV; ++y)
            if (y < yb || y >= yb + bw) b.Arr[lastX][y].Cand &= keep;
    } else if (oneRow) {
        const Mask keep = BInv[v];
        for (int x = 0; x <= b.LV; ++x)
            if (x < xb || x >= xb + bw) b.Arr[x][lastY].Cand &= keep;
    }
}

}  // namespace

void blockPass(Board& b) {
    const int bw = b.BW;
    for (int by = 0; by < bw; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            const Mask c = b.ArrB[by * bw + bx];
            forEachValue(c, [&](int v) { blockValue(b, bx * bw, by * bw, v); });
        }
}

}  // namespace rastrix

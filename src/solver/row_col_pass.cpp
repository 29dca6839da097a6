#include "solver/techniques.hpp"

namespace rastrix {

namespace {

// One line and one value: the first cell that is exactly {v} receives v (naked single);
// without one, a value held by a single cell of the line goes there (hidden single).
// cellAt(k) is the k-th cell of the line; place(k) places v there.
template <class CellAt, class Place>
void lineSingles(int lv, int v, CellAt cellAt, Place place) {
    const Mask only = bitOf(v);
    int count = 0;
    int last = 0;
    for (int k = 0; k <= lv; ++k) {
        const Mask cand = cellAt(k).Cand;
        if (!holds(cand, v)) continue;
        if (cand == only) {
            place(k);
            return;
        }
        ++count;
        last = k;
    }
    if (count == 1) place(last);
}

}  // namespace

void rowColPass(Board& b) {
    const int lv = b.LV;
    for (int a = 0; a <= lv; ++a) {
        for (Mask m = b.ArrY[a]; m != 0;) {
            const int v = lowestValue(m);
            lineSingles(
                lv, v, [&](int x) -> const TFeld& { return b.Arr[x][a]; },
                [&](int x) { b.SetValue(x, a, v); });
            m = b.ArrY[a] & ~(fullMask(v));
        }
        for (Mask m = b.ArrX[a]; m != 0;) {
            const int v = lowestValue(m);
            lineSingles(
                lv, v, [&](int y) -> const TFeld& { return b.Arr[a][y]; },
                [&](int y) { b.SetValue(a, y, v); });
            m = b.ArrX[a] & ~(fullMask(v));
        }
    }
}

}  // namespace rastrix

#include "board/block_edge.hpp"
#include "solver/logic/idle_units.hpp"
#include "solver/logic/techniques.hpp"
#include "solver/logic/unit_view.hpp"

namespace rastrix::logic {

namespace {

// One line, value by value while `missing()` (read afresh for each value) still holds it: the
// first cell that is exactly {v} receives v (naked single); without one, a value held by a
// single cell of the line goes there (hidden single). cellAt(k) is the k-th cell of the line;
// place(k, v) places v there.
template <int size, class Missing, class CellAt, class Place>
void lineSingles(Missing missing, CellAt cellAt, Place place) {
    // A line without a cell of one candidate and without a value held by one cell has no single,
    // and as it places nothing it gets none: it is left before its view is built (see
    // bench/README.md, "Logic").
    Mask once = 0;
    Mask twice = 0;
    bool singleCell = false;
    for (int k = 0; k < size; ++k) {
        const Mask cand = cellAt(k).Cand;
        twice |= once & cand;
        once |= cand;
        singleCell = singleCell || isSingle(cand);
    }
    if (!singleCell && (once & ~twice) == 0) return;
    UnitView<size> view;
    view.build(cellAt);
    for (Mask m = missing(); m != 0;) {
        const int v = lowestValue(m);
        const std::uint32_t holding = view.holding(v);
        const std::uint32_t only = view.only(v);
        int at = -1;
        if (only != 0) at = lowestValue(only);
        else if (isSingle(holding)) at = lowestValue(holding);
        if (at >= 0) {
            place(at, v);
            for (std::uint32_t touched = holding; touched != 0; touched &= touched - 1) {
                const int k = lowestValue(touched);
                view.update(k, cellAt(k).Cand);
            }
        }
        m = missing() & ~fullMask(v);
    }
}

// Every row and column but those skipRow(y) and skipColumn(x) leave out.
template <int bw, class SkipRow, class SkipColumn>
void rowColPassOver(Board& b, SkipRow skipRow, SkipColumn skipColumn) {
    constexpr int n = bw * bw;
    for (int a = 0; a < n; ++a) {
        if (b.ArrY[a] != 0 && !skipRow(a))
            lineSingles<n>([&] { return b.ArrY[a]; }, [&](int x) -> const TFeld& { return b.Arr[x][a]; },
                           [&](int x, int v) { b.SetValue(x, a, v); });
        if (b.ArrX[a] != 0 && !skipColumn(a))
            lineSingles<n>([&] { return b.ArrX[a]; }, [&](int y) -> const TFeld& { return b.Arr[a][y]; },
                           [&](int y, int v) { b.SetValue(a, y, v); });
    }
}

}  // namespace

// Without an idle position no test is made at all (see blockPass).
void rowColPass(Board& b, const IdlePosition* idle) {
    withBlockEdge(b.BW(), [&]<int bw>() {
        const auto never = [](int) { return false; };
        if (idle == nullptr) return rowColPassOver<bw>(b, never, never);
        constexpr int n = bw * bw;
        IdleSkips<bw> skips(*idle);
        rowColPassOver<bw>(
            b,
            [&](int y) {
                return skips.row(y, [&](std::uint32_t cells) {
                    return lineMayAct<n>(b, skips.board(), cells, b.ArrY[y],
                                         [y](const Board& on, int x) -> const TFeld& { return on.Arr[x][y]; });
                });
            },
            [&](int x) {
                return skips.column(x, [&](std::uint32_t cells) {
                    return lineMayAct<n>(b, skips.board(), cells, b.ArrX[x],
                                         [x](const Board& on, int y) -> const TFeld& { return on.Arr[x][y]; });
                });
            });
    });
}

}  // namespace rastrix::logic

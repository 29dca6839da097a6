#include <array>

#include "board/block_edge.hpp"
#include "board/indexing.hpp"
#include "solver/logic/idle_units.hpp"
#include "solver/logic/techniques.hpp"

namespace rastrix::logic {

namespace {

struct UndecidedCell {
    int x;
    int y;
    Mask cand;
    int candidateCount;  // counted up to four: the rules tell two, three and more apart
};

// The undecided cells of one unit (two candidates or more), in the unit's visiting order.
struct UnitCells {
    UndecidedCell cells[MaxVal + 1];
    int size = 0;

    void collect(const Board& b, int x, int y) {
        // Counted by taking values away rather than in full (see bench/README.md, "Logic").
        const Mask cand = b.Arr[x][y].Cand;
        const Mask two = withoutLowest(cand);
        if (two == 0) return;
        const Mask three = withoutLowest(two);
        const int count = three == 0 ? 2 : withoutLowest(three) == 0 ? 3 : 4;
        cells[size++] = {x, y, cand, count};
    }

    // Removes the values from every collected cell but the pair a, b or the triple a, b, c.
    void removeFromOthers(Mask values, int a, int b) { removeFromOthers(values, a, b, b); }
    void removeFromOthers(Mask values, int a, int b, int c) {
        for (int k = 0; k < size; ++k)
            if (k != a && k != b && k != c) cells[k].cand &= ~values;
    }

    // Pairs and triples of identical sets, compared on the masks as narrowed so far; the
    // candidate count taken at collection decides which rule applies. True when a rule fired.
    bool eliminate() {
        bool twinFound = false;
        for (int a = 0; a < size - 1; ++a)
            for (int b = a + 1; b < size; ++b) {
                if (cells[a].cand != cells[b].cand) continue;
                if (cells[a].candidateCount == 2) {
                    removeFromOthers(cells[a].cand, a, b);
                    twinFound = true;
                } else if (cells[a].candidateCount == 3) {
                    for (int c = 0; c < size; ++c) {
                        if (c == a || c == b || cells[c].cand != cells[a].cand) continue;
                        removeFromOthers(cells[a].cand, a, b, c);
                        twinFound = true;
                    }
                }
            }
        return twinFound;
    }

    void writeBack(Board& b) const {
        for (int k = 0; k < size; ++k) b.Arr[cells[k].x][cells[k].y].Cand = cells[k].cand;
    }
};

// Whether two cells of the unit share the same two or three candidates, read from the board
// before the unit's cells are gathered: only then can a rule fire (until one fires the masks are
// as gathered, and equal masks have equal counts); see bench/README.md, "Logic".
// cellAt(k) is the k-th cell of the unit, k = 0 .. size - 1.
template <int size, class CellAt>
bool mayNarrow(CellAt cellAt) {
    std::array<Mask, toSize(size)> small;
    int smalls = 0;
    for (int k = 0; k < size; ++k) {
        const Mask cand = cellAt(k).Cand;
        const Mask two = withoutLowest(cand);
        if (two == 0) continue;
        if (const Mask three = withoutLowest(two); three != 0 && withoutLowest(three) != 0) continue;
        for (int i = 0; i < smalls; ++i)
            if (at(small, i) == cand) return true;
        at(small, smalls++) = cand;
    }
    return false;
}

void narrowUnit(Board& b, UnitCells& unit) {
    if (unit.size > 2 && unit.eliminate()) unit.writeBack(b);
}

// Every unit but those `skip` leaves out: skip.block(bx, by), skip.row(y), skip.column(x).
template <int bw, class Skip>
void twinPassOver(Board& b, Skip&& skip) {
    constexpr int lv = bw * bw - 1;
    for (int by = 0; by < bw; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            if (skip.block(bx, by)) continue;
            if (!mayNarrow<bw * bw>([&](int k) -> const TFeld& { return b.Arr[bx * bw + k % bw][by * bw + k / bw]; }))
                continue;
            UnitCells unit;
            for (int y = by * bw; y < by * bw + bw; ++y)
                for (int x = bx * bw; x < bx * bw + bw; ++x) unit.collect(b, x, y);
            narrowUnit(b, unit);
        }
    for (int a = 0; a <= lv; ++a) {
        if (!skip.row(a) && mayNarrow<lv + 1>([&](int x) -> const TFeld& { return b.Arr[x][a]; })) {
            UnitCells row;
            for (int x = 0; x <= lv; ++x) row.collect(b, x, a);
            narrowUnit(b, row);
        }
        if (!skip.column(a) && mayNarrow<lv + 1>([&](int y) -> const TFeld& { return b.Arr[a][y]; })) {
            UnitCells column;
            for (int y = 0; y <= lv; ++y) column.collect(b, a, y);
            narrowUnit(b, column);
        }
    }
}

struct SkipNone {
    static bool block(int, int) { return false; }
    static bool row(int) { return false; }
    static bool column(int) { return false; }
};

template <int bw>
struct SkipAsIdle {
    static constexpr int n = bw * bw;
    const Board& b;
    IdleSkips<bw> skips;
    bool block(int bx, int by) {
        return skips.block(bx, by, [&](std::uint32_t cells) {
            return twinsMayAct<n>(b, skips.board(), cells, [bx, by](const Board& on, int k) -> const TFeld& {
                return on.Arr[bx * bw + k % bw][by * bw + k / bw];
            });
        });
    }
    bool row(int y) {
        return skips.row(y, [&](std::uint32_t cells) {
            return twinsMayAct<n>(b, skips.board(), cells,
                                  [y](const Board& on, int x) -> const TFeld& { return on.Arr[x][y]; });
        });
    }
    bool column(int x) {
        return skips.column(x, [&](std::uint32_t cells) {
            return twinsMayAct<n>(b, skips.board(), cells,
                                  [x](const Board& on, int y) -> const TFeld& { return on.Arr[x][y]; });
        });
    }
};

}  // namespace

// Without an idle position no test is made at all (see blockPass).
void twinPass(Board& b, const IdlePosition* idle) {
    withBlockEdge(b.BW(), [&]<int bw>() {
        if (idle == nullptr) return twinPassOver<bw>(b, SkipNone{});
        twinPassOver<bw>(b, SkipAsIdle<bw>{b, IdleSkips<bw>(*idle)});
    });
}

}  // namespace rastrix::logic

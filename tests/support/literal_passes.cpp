/*
 * Fills in forced values and strikes impossible candidates, pass by pass, until a round brings no
 * change. The passes share the board: they read the missing values of each unit from ArrX, ArrY
 * and ArrB, place through SetValue and strike by writing Cand directly. ValueChanged is only
 * cleared and read here, so raising it is left to the board's own methods, and a strike shows up
 * as progress only once it leads to a placement. fastAutoSolve sets the order, with the twin
 * search last.
 */
#include "literal_passes.hpp"

namespace rastrix::literal {

namespace {
// BInv[v] has every bit but that of v, so or-ing m into it changes it only if m contains v. By the
// same token ~BInv[v] is the mask with v alone.
bool has(Mask m, int v) { return (m | BInv[v]) != BInv[v]; }
}  // namespace

// For each missing value of a line, counts the cells that could take it. A cell with no other
// candidate is filled at once; otherwise the value is placed if exactly one cell was counted.
void rowColPass(Board& b) {
    int I = 0;
    int LastXY = 0;
    for (int A = 0; A <= b.LV(); ++A) {
        if (b.ArrY[A] != 0)
            for (int v = 0; v <= b.LV(); ++v) {
                if (!has(b.ArrY[A], v)) continue;
                I = 0;
                for (int x = 0; x <= b.LV(); ++x) {
                    if (!has(b.Arr[x][A].Cand, v)) continue;
                    if (b.Arr[x][A].Cand == ~BInv[v]) {
                        b.SetValue(x, A, v);
                        I = 0;
                        break;
                    }
                    ++I;
                    LastXY = x;
                }
                if (I == 1) b.SetValue(LastXY, A, v);
            }
        if (b.ArrX[A] != 0)
            for (int v = 0; v <= b.LV(); ++v) {
                if (!has(b.ArrX[A], v)) continue;
                I = 0;
                for (int y = 0; y <= b.LV(); ++y) {
                    if (!has(b.Arr[A][y].Cand, v)) continue;
                    if (b.Arr[A][y].Cand == ~BInv[v]) {
                        b.SetValue(A, y, v);
                        I = 0;
                        break;
                    }
                    ++I;
                    LastXY = y;
                }
                if (I == 1) b.SetValue(A, LastXY, v);
            }
    }
}

namespace {

struct UndecidedCell {
    int x, y;
    Mask cand;
    int candidateCount;
};

// Two cells with the same two candidates, or three with the same three, use those values up, so
// the other cells of the unit lose them. The work is done on the copies in cells; candidateCount
// keeps the number found by collect even when cand shrinks.
void twinUnit(Board& b, UndecidedCell (&cells)[25], int size) {
    bool TwinFound = false;
    // With two cells or fewer there is no other cell to strike from.
    if (size > 2) {
        for (int A = 0; A <= size - 2; ++A)
            for (int B = A + 1; B <= size - 1; ++B) {
                if (cells[A].cand != cells[B].cand) continue;
                if (cells[A].candidateCount == 2) {
                    for (int K = 0; K <= size - 1; ++K)
                        if (K != A && K != B) {
                            cells[K].cand = cells[K].cand & ~cells[A].cand;
                            TwinFound = true;
                        }
                } else if (cells[A].candidateCount == 3) {
                    // C starts at 0, so a triple is met again from each of its pairs; striking the
                    // same values twice changes nothing.
                    for (int C = 0; C <= size - 1; ++C)
                        if (C != A && C != B && cells[C].cand == cells[A].cand)
                            for (int K = 0; K <= size - 1; ++K)
                                if (K != A && K != B && K != C) {
                                    cells[K].cand = cells[K].cand & ~cells[A].cand;
                                    TwinFound = true;
                                }
                }
            }
    }
    if (TwinFound)
        for (int K = 0; K <= size - 1; ++K) b.Arr[cells[K].x][cells[K].y].Cand = cells[K].cand;
}

void collect(const Board& b, UndecidedCell (&cells)[25], int& size, int x, int y) {
    int cnt = 0;
    for (int v = 0; v <= b.LV(); ++v)
        if (has(b.Arr[x][y].Cand, v)) ++cnt;
    // Cells with no candidate or just one are left out, the latter being for the other passes to
    // fill. A unit thus yields at most its own number of cells, 25 for a block width of 5, which
    // is the size of the array.
    if (cnt > 1) cells[size++] = {x, y, b.Arr[x][y].Cand, cnt};
}

}  // namespace

// Each unit is collected afresh from the board, so it sees the strikes made by the units before
// it: all blocks first, then row and column A in turn.
void twinPass(Board& b) {
    UndecidedCell cells[25];
    for (int BY = 0; BY <= b.BW() - 1; ++BY)
        for (int BX = 0; BX <= b.BW() - 1; ++BX) {
            int size = 0;
            for (int y = BY * b.BW(); y <= BY * b.BW() + b.BW() - 1; ++y)
                for (int x = BX * b.BW(); x <= BX * b.BW() + b.BW() - 1; ++x) collect(b, cells, size, x, y);
            twinUnit(b, cells, size);
        }
    for (int A = 0; A <= b.LV(); ++A) {
        int size = 0;
        for (int x = 0; x <= b.LV(); ++x) collect(b, cells, size, x, A);
        twinUnit(b, cells, size);
        size = 0;
        for (int y = 0; y <= b.LV(); ++y) collect(b, cells, size, A, y);
        twinUnit(b, cells, size);
    }
}

// For each value a block still lacks, marks the block's columns in ArrXB and its rows in ArrYB
// where the value can go. A single column and a single row pin down one cell. A single column or
// row alone means the value must fall inside the block there, so the rest of that line loses it.
void blockPass(Board& b) {
    Mask ArrXB[5];
    Mask ArrYB[5];
    for (int BY = 0; BY <= b.BW() - 1; ++BY)
        for (int BX = 0; BX <= b.BW() - 1; ++BX) {
            const int XB = BX * b.BW();
            const int YB = BY * b.BW();
            const Mask C = b.ArrB[BY * b.BW() + BX];
            // One clearing per block is enough, since each value uses only its own bit.
            for (int i = 0; i <= b.BW() - 1; ++i) ArrXB[i] = ArrYB[i] = 0;
            for (int v = 0; v <= b.LV(); ++v) {
                if (!has(C, v)) continue;
                for (int y = YB; y <= YB + b.BW() - 1; ++y) {
                    if (!has(b.ArrY[y], v)) continue;
                    for (int x = XB; x <= XB + b.BW() - 1; ++x) {
                        if (!has(b.Arr[x][y].Cand, v)) continue;
                        if (b.Arr[x][y].Cand == ~BInv[v]) {
                            b.SetValue(x, y, v);
                            // Marking every column and row makes cx and cy equal to the block
                            // width, so neither the placement nor the strikes below run for a
                            // value that was just placed.
                            for (int i = 0; i <= b.BW() - 1; ++i) {
                                ArrXB[i] |= ~BInv[v];
                                ArrYB[i] |= ~BInv[v];
                            }
                        } else {
                            ArrXB[x - XB] |= ~BInv[v];
                            ArrYB[y - YB] |= ~BInv[v];
                        }
                    }
                }
                int cx = 0, cy = 0, LastX = 0, LastY = 0;
                for (int i = 0; i <= b.BW() - 1; ++i) {
                    if (has(ArrXB[i], v)) {
                        ++cx;
                        LastX = XB + i;
                    }
                    if (has(ArrYB[i], v)) {
                        ++cy;
                        LastY = YB + i;
                    }
                }
                if (cx == 1 && cy == 1) {
                    b.SetValue(LastX, LastY, v);
                } else if (cx == 1) {
                    // With width 3, XB = 3 and YB = 0, a value possible only at (4,0) and (4,2)
                    // gives cx = 1, cy = 2 and LastX = 4, and is struck from column 4 in rows 3 to
                    // 8.
                    for (int y = 0; y <= b.LV(); ++y)
                        if (y < YB || y > YB + b.BW() - 1) b.Arr[LastX][y].Cand &= BInv[v];
                } else if (cy == 1) {
                    for (int x = 0; x <= b.LV(); ++x)
                        if (x < XB || x > XB + b.BW() - 1) b.Arr[x][LastY].Cand &= BInv[v];
                }
            }
        }
}

// Runs at most 21 rounds, as MaxR is raised before it is compared. ValueChanged is therefore still
// true on return only if that cap ended the loop; a full board leaves it false after one idle
// round.
void fastAutoSolve(Board& b) {
    int MaxR = 0;
    do {
        b.ValueChanged = false;
        ++MaxR;
        if (b.KV > 0) {
            blockPass(b);
            rowColPass(b);
            blockPass(b);
            // The diagonal and twin steps are reached only when the first three passes placed
            // nothing.
            if (!b.ValueChanged && b.KV > 0) {
                if (b.Diagonale) {
                    b.xDoku();
                    blockPass(b);
                }
                if (!b.ValueChanged) {
                    twinPass(b);
                    // Twins only strike candidates, so these two passes must follow to turn the
                    // strikes into placements, which is what can bring on another round.
                    rowColPass(b);
                    blockPass(b);
                }
            }
        }
    } while (!(MaxR > 20 || !b.ValueChanged));
}

}  // namespace rastrix::literal

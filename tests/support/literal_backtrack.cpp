/*
 * Solves a board by trial: level places one candidate, lets fastAutoSolve draw the consequences
 * and copies a snapshot back when that leads nowhere. Where level ends with cells still empty,
 * backtrack falls back on completeInRowOrder, a cell-by-cell search on a scratch copy that prunes
 * with fits and restOpen. countCompletions walks the grid the same way but goes on after a hit. A
 * KV of 0 is the sign of success that passes between the levels.
 */
#include "literal_backtrack.hpp"

#include <memory>

#include "literal_passes.hpp"

namespace rastrix::literal {

namespace {

bool diagonalBroken(const Board& b) {
    if (!b.Diagonale) return false;
    for (int i = 0; i <= b.LV(); ++i)
        for (int j = i + 1; j <= b.LV(); ++j) {
            // The test for a filled cell is needed because two empty cells both hold -1 and would
            // count as equal.
            if (b.Arr[i][i].Value >= 0 && b.Arr[i][i].Value == b.Arr[j][j].Value) return true;
            if (b.Arr[i][b.LV() - i].Value >= 0 && b.Arr[i][b.LV() - i].Value == b.Arr[j][b.LV() - j].Value) return true;
        }
    return false;
}

// Puts back everything but ValueChanged, which keeps the state the last trial left; backtrack
// settles the flag at the end.
void restore(Board& b, const Board& snapshot) {
    const bool changed = b.ValueChanged;
    b = snapshot;
    b.ValueChanged = changed;
}

// Throws OutOfTrials when the budget is spent.
struct OutOfTrials {};

// Round 0 tries each candidate with propagation alone; round 1 repeats the trials and searches
// deeper from each position that stays open. On return the board is either full or equal to what
// it was on entry, so the caller need only look at KV. The snapshot lives on the heap because each
// level of the recursion holds a whole board.
void level(Board& b, long& budget, bool leaveCell) {
    const auto snapshot = std::make_unique<Board>(b);
    for (int R = 0; R <= 1; ++R) {
        for (int B = 0; B <= b.LV(); ++B)
            for (int A = 0; A <= b.LV(); ++A) {
                if (b.Arr[A][B].Cand == 0) continue;
                for (int I = 0; I <= b.LV(); ++I) {
                    if ((b.Arr[A][B].Cand | BInv[I]) == BInv[I]) continue;
                    // The budget is one counter shared by all levels: with 5, five trials run and
                    // the sixth throws.
                    if (--budget < 0) throw OutOfTrials{};
                    b.SetValue(A, B, I);
                    fastAutoSolve(b);
                    if (b.contradiction() || (b.KV == 0 && diagonalBroken(b))) {
                        restore(b, *snapshot);
                        // Leaves only the value loop. If a cell has candidates 2, 5 and 7 and 2
                        // fails, 5 and 7 are not tried there and the scan goes on with the next
                        // cell. This is how the search can miss a completion that exists.
                        if (leaveCell) break;
                        continue;
                    }
                    if (b.KV == 0) return;
                    if (R == 1) level(b, budget, leaveCell);
                    if (b.KV == 0) return;
                    restore(b, *snapshot);
                }
            }
    }
    restore(b, *snapshot);
}

// Whether v may stand at (x, y) next to the values already there.
bool fits(const Board& b, int x, int y, int v) {
    // The cell itself is left out of each comparison, so the test also works for a value already
    // standing at (x, y), as fillFrom and countFrom need for filled cells.
    for (int k = 0; k <= b.LV(); ++k) {
        if (k != y && b.Arr[x][k].Value == v) return false;
        if (k != x && b.Arr[k][y].Value == v) return false;
    }
    const int x0 = x / b.BW() * b.BW();
    const int y0 = y / b.BW() * b.BW();
    for (int i = x0; i < x0 + b.BW(); ++i)
        for (int j = y0; j < y0 + b.BW(); ++j)
            if ((i != x || j != y) && b.Arr[i][j].Value == v) return false;
    if (b.Diagonale) {
        for (int k = 0; k <= b.LV(); ++k) {
            if (x == y && k != x && b.Arr[k][k].Value == v) return false;
            if (x == b.LV() - y && k != x && b.Arr[k][b.LV() - k].Value == v) return false;
        }
    }
    return true;
}

// Every empty cell from `cell` on in row order still has a candidate that fits.
bool restOpen(const Board& b, int cell) {
    const int n = b.LV() + 1;
    for (; cell < n * n; ++cell) {
        const int x = cell % n;
        const int y = cell / n;
        if (b.Arr[x][y].Value >= 0) continue;
        bool open = false;
        // Cand is not updated during the walk, so a candidate counts only if it also fits the
        // values placed so far.
        for (int v = 0; v <= b.LV() && !open; ++v) open = (b.Arr[x][y].Cand | BInv[v]) != BInv[v] && fits(b, x, y, v);
        if (!open) return false;
    }
    return true;
}

// Values only (Cand untouched); the caller turns the grid into placements.
bool fillFrom(Board& b, int cell) {
    const int n = b.LV() + 1;
    if (cell == n * n) return true;
    const int x = cell % n;
    const int y = cell / n;
    if (b.Arr[x][y].Value >= 0) return fits(b, x, y, b.Arr[x][y].Value) && fillFrom(b, cell + 1);
    for (int v = 0; v <= b.LV(); ++v) {
        if ((b.Arr[x][y].Cand | BInv[v]) == BInv[v] || !fits(b, x, y, v)) continue;
        b.Arr[x][y].Value = v;
        // Looking ahead over the later cells drops a value as soon as it takes the last option
        // from one of them. On success the values stay in the grid; on failure the cell is set
        // back to -1.
        if (restOpen(b, cell + 1) && fillFrom(b, cell + 1)) return true;
        b.Arr[x][y].Value = -1;
    }
    return false;
}

int countFrom(Board& b, int cell, int limit) {
    const int n = b.LV() + 1;
    if (cell == n * n) return 1;
    const int x = cell % n;
    const int y = cell / n;
    if (b.Arr[x][y].Value >= 0) return fits(b, x, y, b.Arr[x][y].Value) ? countFrom(b, cell + 1, limit) : 0;
    int found = 0;
    for (int v = 0; v <= b.LV() && found < limit; ++v) {
        if ((b.Arr[x][y].Cand | BInv[v]) == BInv[v] || !fits(b, x, y, v)) continue;
        b.Arr[x][y].Value = v;
        // Only the remainder is asked for: with limit 2 and one grid found, the next branch stops
        // after one more. Unlike in fillFrom, the cell is emptied again after a hit too.
        if (restOpen(b, cell + 1)) found += countFrom(b, cell + 1, limit - found);
        b.Arr[x][y].Value = -1;
    }
    return found;
}

}  // namespace

int countCompletions(const Board& b, int limit) {
    Board grid = b;
    return restOpen(grid, 0) ? countFrom(grid, 0, limit) : 0;
}

bool completeInRowOrder(Board& b) {
    Board grid = b;
    if (!restOpen(grid, 0) || !fillFrom(grid, 0)) return false;
    // The scratch grid has only its Value fields filled in, so the result is replayed through
    // SetValue on the real board.
    for (int y = 0; y <= b.LV(); ++y)
        for (int x = 0; x <= b.LV(); ++x)
            if (b.Arr[x][y].Value < 0) b.SetValue(x, y, grid.Arr[x][y].Value);
    return true;
}

// True means that the budget sufficed, not that the board is solved; the caller must check KV for
// that.
bool backtrack(Board& b, long trialBudget, bool leaveCell) {
    if (b.KV <= 0) return true;
    const bool changed = b.ValueChanged;
    try {
        level(b, trialBudget, leaveCell);
    } catch (const OutOfTrials&) {
        return false;
    }
    // level has restored the position but not the flag, so the flag is reset to its entry state
    // before the fallback. If that finds nothing either, the board is as it was on entry.
    if (b.KV > 0) {
        b.ValueChanged = changed;
        completeInRowOrder(b);
    }
    if (b.KV == 0) b.ValueChanged = false;
    return true;
}

}  // namespace rastrix::literal

/*
 * Builds positions, changes them and checks them for contradictions. Two things are kept in step:
 * the value of each cell and the candidates of the empty ones, with a filled cell's candidates at
 * 0. Values enter through place, which also clears them from the peers; only a clashing given is
 * written directly.
 */
#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

int Position::emptyCells() const {
    int empty = 0;
    for (std::int8_t v : value) empty += v < 0 ? 1 : 0;
    return empty;
}

bool Position::broken() const {
    const KindUnits& u = units();
    // An empty candidate set is a contradiction only in an unfilled cell, since filled cells have
    // none by design.
    for (int c = 0; c < cellCount(); ++c)
        if (!filled(c) && at(candidates, c) == 0) return true;
    for (int unit = 0; unit < u.unitCount(diagonal); ++unit) {
        Mask seen = 0;
        for (int c : u.cells(unit)) {
            if (!filled(c)) continue;
            const int v = at(value, c);
            if (holds(seen, v)) return true;
            seen |= bitOf(v);
        }
    }
    return false;
}

Position positionOf(Kind kind, bool diagonal, std::span<const int> values) {
    const int n = facts(kind).edge;
    RASTRIX_ASSERT(count(values) == n * n);
    Position p;
    p.kind = kind;
    p.diagonal = diagonal;
    p.value.assign(toSize(n * n), -1);
    p.candidates.assign(toSize(n * n), fullMask(n - 1));
    for (int c = 0; c < n * n; ++c) {
        const int v = at(values, c);
        // Placing as it goes makes clashes visible: after a first 5 in a row, a second 5 there is
        // no longer a candidate. Values outside 0 to n - 1 leave the cell empty.
        if (v >= 0 && v < n && holds(at(p.candidates, c), v)) place(p, c, v);
        else if (v >= 0 && v < n) {
            // A value its peers already hold: it stands, and the position is broken.
            at(p.value, c) = static_cast<std::int8_t>(v);
            at(p.candidates, c) = 0;
        }
    }
    return p;
}

Position positionOf(const Board& board) {
    const int n = board.size();
    std::vector<int> values(toSize(n * n), -1);
    // The board is indexed x first, the position row by row: with edge 9, x = 2 and y = 1 give
    // cell 11.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) at(values, y * n + x) = board.Arr[x][y].Value;
    return positionOf(board.kind(), board.Diagonale, values);
}

void place(Position& position, int cell, int value) {
    RASTRIX_ASSERT(!position.filled(cell) && value >= 0 && value < position.edge());
    at(position.value, cell) = static_cast<std::int8_t>(value);
    at(position.candidates, cell) = 0;
    const Mask keep = ~bitOf(value);
    for (int peer : position.units().peers(cell, position.diagonal)) at(position.candidates, peer) &= keep;
}

void apply(Position& position, const Step& step) {
    // A cell already filled is skipped, because place asserts that its cell is empty.
    for (const CellValue& p : step.placements)
        if (!position.filled(p.cell)) place(position, p.cell, p.value);
    for (const CellValue& r : step.removals) at(position.candidates, r.cell) &= ~bitOf(r.value);
}

}  // namespace rastrix::ladder

#pragma once
// Positions drawn by hand for the ladder's fixtures: an empty board whose candidates a test
// narrows down to the pattern it needs. Values and coordinates as a player reads them: value
// 1 .. N, row and column from 1.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "solver/ladder/position.hpp"

namespace rastrix::test {

inline ladder::Position emptyPosition(Kind kind = Kind::Sudoku, bool diagonal = false) {
    const int n = facts(kind).edge;
    return ladder::positionOf(kind, diagonal, std::vector<int>(toSize(n * n), -1));
}

// The cell at row y, column x (from 1).
inline int cellAt(const ladder::Position& p, int y, int x) { return (y - 1) * p.edge() + (x - 1); }

// Cell (y, x) keeps only the given values.
inline void keepValues(ladder::Position& p, int y, int x, std::initializer_list<int> values) {
    Mask m = 0;
    for (int v : values) m |= bitOf(v - 1);
    at(p.candidates, cellAt(p, y, x)) = m;
}

// Value keeps, in the unit, only the places given as cells.
inline void keepPlaces(ladder::Position& p, int unit, int value, std::initializer_list<int> places) {
    for (int c : p.units().cells(unit))
        if (std::find(places.begin(), places.end(), c) == places.end()) at(p.candidates, c) &= ~bitOf(value - 1);
}

// The candidate "value at row y, column x" as a step names it.
inline ladder::CellValue candidate(const ladder::Position& p, int y, int x, int value) {
    return {cellAt(p, y, x), value - 1};
}

inline std::vector<ladder::CellValue> sorted(std::vector<ladder::CellValue> list) {
    std::sort(list.begin(), list.end(),
              [](const ladder::CellValue& a, const ladder::CellValue& b) { return a.cell != b.cell ? a.cell < b.cell : a.value < b.value; });
    return list;
}

}  // namespace rastrix::test

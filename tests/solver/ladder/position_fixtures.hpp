#pragma once
// Positions for the finders' tests, with candidates set by hand: an empty board of the kind whose
// candidates are then narrowed cell by cell, unit by unit.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "solver/ladder.hpp"

namespace rastrix::ladder::test {

// Every cell empty, every candidate open.
inline Position openPosition(Kind kind, bool diagonal = false) {
    const int n = facts(kind).edge;
    return positionOf(kind, diagonal, std::vector<int>(static_cast<std::size_t>(n * n), -1));
}

inline void setCandidates(Position& p, int cell, std::initializer_list<int> values) {
    Mask m = 0;
    for (int v : values) m |= bitOf(v);
    at(p.candidates, cell) = m;
}

// The value keeps its candidate in the unit only in the cells given.
inline void keepOnlyIn(Position& p, int unit, int value, const std::vector<int>& cells) {
    for (int c : p.units().cells(unit))
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) at(p.candidates, c) &= ~bitOf(value);
}

// (cell, value) for each cell, sorted.
inline std::vector<CellValue> removalsOf(std::vector<int> cells, int value) {
    std::vector<CellValue> r;
    for (int c : cells) r.push_back({c, value});
    return r;
}

inline std::vector<CellValue> sorted(std::vector<CellValue> v) {
    std::sort(v.begin(), v.end(), [](CellValue a, CellValue b) { return a.cell != b.cell ? a.cell < b.cell : a.value < b.value; });
    return v;
}

// Every cell of the list with each of the values.
inline std::vector<CellValue> removalsOf(std::vector<int> cells, std::initializer_list<int> values) {
    std::vector<CellValue> r;
    for (int c : cells)
        for (int v : values) r.push_back({c, v});
    return sorted(r);
}

}  // namespace rastrix::ladder::test

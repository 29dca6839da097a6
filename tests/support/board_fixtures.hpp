#pragma once
// Boards for tests, built from puzzle lines ("." or "|" for an empty cell).

#include <string>
#include <string_view>

#include "board/board.hpp"
#include "board/value_chars.hpp"
#include "files/puzzle_format.hpp"

namespace rastrix::test {

inline Board boardFrom(std::string_view kindName, std::string_view line, bool diagonal = false) {
    Board b;
    b.ClrArray(kindName);
    b.Diagonale = diagonal;
    placePuzzleLine(b, line);
    b.ValueChanged = false;
    return b;
}

// A board of the kind with the empty cells left as they are but the given candidate set at (x, y).
inline void setCandidates(Board& b, int x, int y, std::initializer_list<int> values) {
    Mask m = 0;
    for (int v : values) m |= bitOf(v);
    b.Arr[x][y].Cand = m;
}

inline Mask maskOf(std::initializer_list<int> values) {
    Mask m = 0;
    for (int v : values) m |= bitOf(v);
    return m;
}

// The canonical full grid of edge n = bw * bw: value (x + bw * (y % bw) + y / bw) % n.
inline std::string patternGrid(std::string_view kindName) {
    Board b;
    b.ClrArray(kindName);
    const int n = b.size();
    std::string line;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) line += valueChar(b.kind(), (x + b.BW() * (y % b.BW()) + y / b.BW()) % n);
    return line;
}

// Cell-for-cell and mask-for-mask equality over the whole storage.
inline bool sameState(const Board& a, const Board& b) {
    for (int x = 0; x <= MaxVal; ++x)
        for (int y = 0; y <= MaxVal; ++y)
            if (a.Arr[x][y].Value != b.Arr[x][y].Value || a.Arr[x][y].Cand != b.Arr[x][y].Cand) return false;
    for (int i = 0; i <= MaxVal; ++i)
        if (a.ArrX[i] != b.ArrX[i] || a.ArrY[i] != b.ArrY[i] || a.ArrB[i] != b.ArrB[i]) return false;
    return a.KV == b.KV && a.LV() == b.LV() && a.ValueChanged == b.ValueChanged;
}

}  // namespace rastrix::test

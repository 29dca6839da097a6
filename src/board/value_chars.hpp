#pragma once
// The characters that stand for values: "1".."9" for 9 x 9, "0".."9" and "A".."F" for 16 x 16,
// "A".."Y" for 25 x 25. Written in upper case; read in either case.

#include <optional>

#include "board/board.hpp"

namespace rastrix {

constexpr char valueChar(Kind kind, int v) {
    switch (kind) {
        case Kind::Sudoku: return static_cast<char>('1' + v);
        case Kind::Tetradoku: return static_cast<char>(v < 10 ? '0' + v : 'A' + (v - 10));
        case Kind::Pentadoku: return static_cast<char>('A' + v);
    }
    return '?';
}

// The value of a value character of the kind, or nothing for any other character.
constexpr std::optional<int> charValue(Kind kind, char c) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    switch (kind) {
        case Kind::Sudoku:
            if (lower >= '1' && lower <= '9') return lower - '1';
            break;
        case Kind::Tetradoku:
            if (lower >= '0' && lower <= '9') return lower - '0';
            if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
            break;
        case Kind::Pentadoku:
            if (lower >= 'a' && lower <= 'y') return lower - 'a';
            break;
    }
    return std::nullopt;
}

}  // namespace rastrix

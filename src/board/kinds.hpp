#pragma once
// The three board kinds and every fact about them, in one table. Code passes a Kind; a kind's
// name is read only where it comes from outside (a file's kind line, a list header, the
// command line) and turned into a Kind there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "board/indexing.hpp"

namespace rastrix {

enum class Kind { Sudoku, Tetradoku, Pentadoku };

struct KindFacts {
    Kind kind;
    std::string_view name;        // lower case: what ClrArray and the command line take
    std::string_view alias;       // another name a file's kind line may give, or ""
    std::string_view title;       // the kind line of a saved puzzle, and the kind as the window names it
    std::string_view listHeader;  // the list header line that selects the kind
    std::string_view valueChars;  // value v is written valueChars[v]; letters are read in either case
    int edge;                     // N: the cells of a row, a column and a block
    int blockEdge;                // BW: a block is BW x BW cells
    int candidateOffset;          // FV: added to a value where the candidate listing prints it

    constexpr int highestValue() const { return edge - 1; }               // LV
    constexpr int lineLength() const { return edge * edge; }              // the cells of a puzzle line
    constexpr int viewLines() const { return edge + blockEdge - 1; }      // rows and separator lines of the board view
};

inline constexpr std::array<KindFacts, 3> kKinds = {{
    {Kind::Sudoku, "sudoku", "tridoku", "Sudoku", "[Matrix=9x9]", "123456789", 9, 3, 1},
    {Kind::Tetradoku, "tetradoku", "hexadoku", "Tetradoku", "[Matrix=16x16]", "0123456789ABCDEF", 16, 4, 0},
    {Kind::Pentadoku, "pentadoku", "", "Pentadoku", "[Matrix=25x25]", "ABCDEFGHIJKLMNOPQRSTUVWXY", 25, 5, 0},
}};

constexpr const KindFacts& facts(Kind kind) { return at(kKinds, static_cast<int>(kind)); }

// The kind of a name or alias given exactly ("sudoku", "tridoku", "tetradoku", "hexadoku",
// "pentadoku"), or nothing.
constexpr std::optional<Kind> kindNamed(std::string_view name) {
    for (const KindFacts& k : kKinds)
        if (name == k.name || (!k.alias.empty() && name == k.alias)) return k.kind;
    return std::nullopt;
}

// The kind of boards of edge n (9, 16 or 25), or nothing.
constexpr std::optional<Kind> kindOfEdge(int n) {
    for (const KindFacts& k : kKinds)
        if (n == k.edge) return k.kind;
    return std::nullopt;
}

// The kind of puzzle lines of that many characters (81, 256 or 625), or nothing.
constexpr std::optional<Kind> kindOfLineLength(std::size_t length) {
    for (const KindFacts& k : kKinds)
        if (length == static_cast<std::size_t>(k.lineLength())) return k.kind;
    return std::nullopt;
}

// The kind that a list header line selects, or nothing.
constexpr std::optional<Kind> kindOfListHeader(std::string_view line) {
    for (const KindFacts& k : kKinds)
        if (line == k.listHeader) return k.kind;
    return std::nullopt;
}

static_assert(facts(Kind::Sudoku).viewLines() == 11 && facts(Kind::Pentadoku).lineLength() == 625);

}  // namespace rastrix

#pragma once
// Where each puzzle of a list stands and which headers are in force in front of it, found in
// one pass over the lines, so that taking puzzle n does not rescan the list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/kinds.hpp"

namespace rastrix {

struct HeaderState {
    std::optional<Kind> kind;       // the last kind header passed, if any
    std::optional<bool> diagonal;  // the last diagonal header passed, if any
};

struct PuzzleEntry {
    int lineIndex;        // index of the puzzle's line in the list
    HeaderState headers;  // the headers in front of that line
};

class PuzzleIndex {
public:
    PuzzleIndex() = default;
    explicit PuzzleIndex(const std::vector<std::string>& lines);

    int count() const { return rastrix::count(entries_); }
    // Puzzle number n, 1 .. count().
    const PuzzleEntry& puzzle(int n) const { return at(entries_, n - 1); }
    // The headers in force after the last line.
    const HeaderState& headersAtEnd() const { return atEnd_; }

private:
    std::vector<PuzzleEntry> entries_;
    HeaderState atEnd_;
};

}  // namespace rastrix

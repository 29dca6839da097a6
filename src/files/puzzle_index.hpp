#pragma once
// Where each puzzle of a list stands and which headers are in force in front of it, found in
// one pass over the lines, so that taking puzzle n does not rescan the list. Puzzle lines that
// follow one another share one entry, so a long list costs a few bytes per header line, not
// per puzzle.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/kinds.hpp"
#include "files/text_lines.hpp"

namespace rastrix {

struct HeaderState {
    std::optional<Kind> kind;       // the last kind header passed, if any
    std::optional<bool> diagonal;  // the last diagonal header passed, if any
    bool bareLines = false;        // a list of bare lines (files/foreign_forms.hpp): no headers at all
};

struct PuzzleEntry {
    int lineIndex;                // index of the puzzle's line in the list
    const HeaderState& headers;  // the headers in front of that line
};

class PuzzleIndex {
public:
    PuzzleIndex() = default;
    explicit PuzzleIndex(const TextLines& lines);
    // A list of bare lines of the kind: every line that is neither empty nor starts with "#" is
    // a puzzle, with the kind in force and the diagonal rule off.
    PuzzleIndex(const TextLines& lines, Kind bareKind);

    int count() const { return count_; }
    // Puzzle number n, 1 .. count().
    PuzzleEntry puzzle(int n) const;
    // The headers in force after the last line.
    const HeaderState& headersAtEnd() const { return atEnd_; }

private:
    void addPuzzleLine(int lineIndex, const HeaderState& headers, bool& inRun);

    // Puzzle lines one after the other, behind the same headers.
    struct Run {
        int firstNumber;  // the number of its first puzzle
        int firstLine;    // the index of its first line
        HeaderState headers;
    };
    std::vector<Run> runs_;
    int count_ = 0;
    HeaderState atEnd_;
};

}  // namespace rastrix

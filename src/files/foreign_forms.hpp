#pragma once
// Puzzle files written by other programs and collections. They are tried only for a file whose
// first line neither names a kind nor begins a list. Empty lines and lines starting with "#" in
// front are passed over, within the first tuning::kRecognitionBytes of the file
// (files/tuning.hpp); the first other line decides:
//
// Bare lines: a line of exactly 81, 256 or 625 characters makes the file a list of that kind,
// without the diagonal rule. Every line that is neither empty nor starts with "#" is one
// puzzle, row by row: a value of the kind is a given; ".", "-", "_" and, on 9 x 9 only, "0" are
// empty cells.
//
// A grid: 9, 16 or 25 rows of as many cells (a value or an empty mark as above; blanks and "|"
// between cells are skipped), with ruling lines made of "-", "+", "|" and blanks between them,
// up to an empty line, a "#" line or the end of the file: one puzzle of that kind.

#include <optional>
#include <string>
#include <string_view>

#include "board/kinds.hpp"
#include "files/text_lines.hpp"

namespace rastrix {

// True for an empty line or a line starting with "#": not a puzzle in these forms.
bool isPassedOver(std::string_view line);

// True when c stands for an empty cell of a puzzle of the kind in these forms.
bool isEmptyMark(Kind kind, char c);

// True when c is a value of the kind or an empty mark: the characters a bare line is made of.
bool isBareCell(Kind kind, char c);

struct ForeignForm {
    enum class Shape { BareLines, Grid };
    Shape shape;
    Kind kind;
    std::string gridLine;  // a grid's cells as a puzzle line, row by row; empty for bare lines
};

// The form of a file with these lines, when it is one of the forms above.
std::optional<ForeignForm> foreignFormOf(const TextLines& lines);

// True when a file that begins with head (its first tuning::kRecognitionBytes or all of it) is a
// puzzle file: its first line is a kind line or a header line, or it is one of the forms above.
bool isRecognisedHead(std::string_view head);

}  // namespace rastrix

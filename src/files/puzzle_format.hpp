#pragma once
// The two puzzle formats.
//
// Single-puzzle text: a kind line ("Sudoku", "Tetradoku", "Pentadoku"; also "tridoku" and
// "hexadoku", any case), then the board drawn as in the board view: lines starting with "-"
// are separators, every other line is the next row; in a row a value character or a blank
// takes the next column, anything else ("|") is skipped.
//
// Puzzle list: a first line starting with "[", then header lines ("[Matrix=9x9]",
// "[Matrix=16x16]", "[Matrix=25x25]", "[Diagonale=false]", "[Diagonale=true]"; any other line
// starting with "[" has no effect) and puzzle lines of exactly N * N characters, row by row;
// a value character is a given, anything else an empty cell ("|" when written).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.hpp"
#include "board/debug_list.hpp"
#include "files/text_lines.hpp"

namespace rastrix {

// ASCII lower case; every other byte stays as it is.
std::string asciiLower(std::string_view text);

bool isHeaderLine(std::string_view line);

// The kind a single-puzzle text's kind line names, in any letter case, or nothing. A long line
// (a file of one huge line) is not copied to find that out.
std::optional<Kind> kindOfKindLine(std::string_view line);

// What a header line sets: the kind ("[Matrix=9x9]", "[Matrix=16x16]", "[Matrix=25x25]") or
// the diagonal rule ("[Diagonale=false]", "[Diagonale=true]"); any other line sets nothing.
struct HeaderEffect {
    std::optional<Kind> kind;
    std::optional<bool> diagonal;
};
HeaderEffect headerEffect(std::string_view line);

// True when a file whose first line this is, is a puzzle file: a single-puzzle text (a kind
// line) or a list (a header line). line may be only the start of a longer first line.
bool isRecognisedFirstLine(std::string_view line);

enum class PuzzleRead { Read, RowTooLong, Rejected };

// Reads the board lines of a single-puzzle text (lines[0] is the kind line, already applied
// with ClrArray). A row with too many columns ends the reading with "Fehler in Datei." added
// to debug; the givens read before it stay. A given that the board refuses (its row, column or
// block already holds the value) rejects the puzzle: the board is reset for its kind and
// "LoadSinglePuzzle: Falsche Vorgaben für Rätsel #1" is added.
PuzzleRead LoadSinglePuzzle(Board& board, const TextLines& lines, DebugList& debug);

// The same for a single puzzle given as a puzzle line of the board's kind (a grid of another
// program's file): a given that the board refuses rejects it with the same message.
PuzzleRead LoadSinglePuzzleLine(Board& board, std::string_view line, DebugList& debug);

// The board view as a puzzle line of the kind: the values it shows, "|" for every other cell.
std::string puzzleLineFromView(Kind kind, const std::vector<std::string>& view);

// Places the givens of a puzzle line of the right length, cell k at (k mod N, k div N). False
// when the board refused a given: the givens it took stay.
bool placePuzzleLine(Board& board, std::string_view line);

// True when the givens of a puzzle line of the kind's length repeat a value in a row, column or
// block: exactly when placePuzzleLine on a board just reset for the kind refuses one of them.
bool givesAValueTwice(Kind kind, std::string_view line);

// True when every given of the puzzle line stands on the board with its value.
bool keepsGivens(const Board& board, std::string_view line);

// The board as a puzzle line: upper-case value characters, emptyMark for an empty cell.
std::string solutionLine(const Board& board, char emptyMark = '|');

}  // namespace rastrix

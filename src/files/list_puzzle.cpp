#include "files/list_puzzle.hpp"

#include <algorithm>

#include "files/foreign_forms.hpp"
#include "files/puzzle_format.hpp"
#include "files/refusal_words.hpp"

namespace rastrix {

const HeaderState& headersInFront(const PuzzleIndex& index, int number) {
    static const HeaderState none;
    if (number < 1) return none;
    return number <= index.count() ? index.puzzle(number).headers : index.headersAtEnd();
}

bool fitsListForm(Kind kind, const HeaderState& headers, std::string_view line) {
    if (count(line) != facts(kind).lineLength()) return false;
    if (!headers.bareLines) return true;
    return std::ranges::all_of(line, [kind](char c) { return isBareCell(kind, c); });
}

std::string listSolutionLine(const Board& board, const HeaderState& headers) {
    return solutionLine(board, headers.bareLines ? '.' : '|');
}

ListPuzzleLoad loadListPuzzle(Board& board, const TextLines& lines, const PuzzleIndex& index, int number,
                              DebugList& debug) {
    const HeaderState& headers = headersInFront(index, number);
    board.Diagonale = headers.diagonal.value_or(false);
    if (headers.kind) board.ClrArray(*headers.kind);

    const auto reject = [&](int line) {
        debug.push_back("LoadPuzzleFromList: " + wrongGivens(number));
        return ListPuzzleLoad{line, false};
    };
    const bool exists = number >= 1 && number <= index.count();
    const int line = exists ? index.puzzle(number).lineIndex : -1;
    if (!exists || !fitsListForm(board.kind(), headers, at(lines, line))) return reject(line);
    // On a board reset for the puzzle, a refused given means the line contradicts itself. Without
    // a kind header the givens meet the board in force, which may refuse some of them.
    if (!placePuzzleLine(board, at(lines, line)) && headers.kind) {
        board.ClrArray(*headers.kind);
        return reject(line);
    }
    return {line, true};
}

}  // namespace rastrix

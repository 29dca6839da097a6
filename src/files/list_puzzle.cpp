#include "files/list_puzzle.hpp"

#include "files/puzzle_format.hpp"
#include "files/refusal_words.hpp"

namespace rastrix {

const HeaderState& headersInFront(const PuzzleIndex& index, int number) {
    static const HeaderState none;
    if (number < 1) return none;
    return number <= index.count() ? index.puzzle(number).headers : index.headersAtEnd();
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
    if (!exists || count(at(lines, line)) != board.kindFacts().lineLength()) return reject(line);
    // On a board reset for the puzzle, a refused given means the line contradicts itself. Without
    // a kind header the givens meet the board in force, which may refuse some of them.
    if (!placePuzzleLine(board, at(lines, line)) && headers.kind) {
        board.ClrArray(*headers.kind);
        return reject(line);
    }
    return {line, true};
}

}  // namespace rastrix

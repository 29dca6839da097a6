#include "files/list_puzzle.hpp"

#include "files/puzzle_format.hpp"

namespace rastrix {

const HeaderState& headersInFront(const PuzzleIndex& index, int PNr) {
    static const HeaderState none;
    if (PNr < 1) return none;
    return PNr <= index.count() ? index.puzzle(PNr).headers : index.headersAtEnd();
}

ListPuzzleLoad loadListPuzzle(Board& board, const std::vector<std::string>& lines, const PuzzleIndex& index, int PNr,
                              DebugList& debug) {
    const HeaderState& headers = headersInFront(index, PNr);
    board.Diagonale = headers.diagonal.value_or(false);
    if (headers.kindName) board.ClrArray(*headers.kindName);

    const auto reject = [&](int line) {
        debug.push_back("LoadPuzzleFromList: Falsche Vorgaben für Rätsel #" + std::to_string(PNr));
        return ListPuzzleLoad{line, false};
    };
    const bool exists = PNr >= 1 && PNr <= index.count();
    const int line = exists ? index.puzzle(PNr).lineIndex : -1;
    if (!exists || static_cast<int>(lines[static_cast<std::size_t>(line)].size()) != puzzleLineLength(board))
        return reject(line);
    // On a board reset for the puzzle, a refused given means the line contradicts itself. Without
    // a kind header the givens meet the board in force, which may refuse some of them.
    if (!placePuzzleLine(board, lines[static_cast<std::size_t>(line)]) && headers.kindName) {
        board.ClrArray(*headers.kindName);
        return reject(line);
    }
    return {line, true};
}

}  // namespace rastrix

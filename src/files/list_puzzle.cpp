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
    if (headers.diagonal) board.Diagonale = *headers.diagonal;
    if (headers.kindName) board.ClrArray(*headers.kindName);

    const bool exists = PNr >= 1 && PNr <= index.count();
    const int line = exists ? index.puzzle(PNr).lineIndex : -1;
    if (!exists || static_cast<int>(lines[static_cast<std::size_t>(line)].size()) != puzzleLineLength(board)) {
        debug.push_back("LoadPuzzleFromList: Falsche Vorgaben für Rätsel #" + std::to_string(PNr));
        return {line, false};
    }
    placePuzzleLine(board, lines[static_cast<std::size_t>(line)]);
    return {line, true};
}

}  // namespace rastrix

/*
 * Pairs boards with their rating and, where wanted, a completion found by the search. Both entry
 * points go through collect, and list puzzles are loaded onto local boards, so the session is only
 * read.
 */
#include "app/puzzle_collection.hpp"

#include "app/puzzle_rating.hpp"
#include "board/grid_check.hpp"
#include "files/list_puzzle.hpp"
#include "solver/backtrack.hpp"

namespace rastrix {

namespace {

CollectedPuzzle collect(int number, const Board& board, bool withSolution) {
    CollectedPuzzle puzzle{number, board, puzzleRating(board), std::nullopt};
    if (withSolution) {
        Board solved = board;
        SolveWithBacktracking(solved);
        // The search's return value is not consulted: the grid it leaves decides whether a
        // solution is stored.
        if (isSolvedGrid(solved)) puzzle.solution = solved;
    }
    return puzzle;
}

}  // namespace

CollectedPuzzle puzzleOnHand(const Session& session, bool withSolution) {
    return collect(session.puzzleNumber.value, session.board, withSolution);
}

std::vector<CollectedPuzzle> listPuzzles(const Session& session, bool withSolutions, DebugList& debug) {
    std::vector<CollectedPuzzle> puzzles;
    if (session.lastOpened() != OpenedFile::PuzzleList) return puzzles;
    const PuzzleIndex& index = session.puzzleIndex();
    for (int n = 1; n <= index.count(); ++n) {
        // A new board per turn keeps one puzzle's cells out of the next.
        Board board;
        if (!loadListPuzzle(board, session.fileLines, index, n, debug).placed) continue;
        puzzles.push_back(collect(n, board, withSolutions));
    }
    return puzzles;
}

}  // namespace rastrix

#pragma once
// The puzzles a sheet or a rating covers: the puzzle on hand, or every puzzle of the opened
// list taken onto boards of their own (the session's board stays as it is), each with its
// rating and, on request, its solution.

#include <optional>
#include <vector>

#include "board/board.hpp"
#include "board/debug_list.hpp"
#include "app/session.hpp"
#include "solver/ladder.hpp"

namespace rastrix {

struct CollectedPuzzle {
    int number;                     // its number in the list, or the puzzle number for the board on hand
    Board givens;                   // the filled cells of the board, or the list line's givens
    ladder::LadderRating rating;    // on the ladder of human techniques
    std::optional<Board> solution;  // a completion, when asked for and one exists
};

// The board on hand as the session holds it.
CollectedPuzzle puzzleOnHand(const Session& session, bool withSolution);

// Every puzzle of the list the session opened last; a line the list loader rejects is left
// out with its line in debug. Empty when the session has no list open.
std::vector<CollectedPuzzle> listPuzzles(const Session& session, bool withSolutions, DebugList& debug);

}  // namespace rastrix

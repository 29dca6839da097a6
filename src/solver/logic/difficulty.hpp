#pragma once
// How hard a puzzle is, read from the way the logical solving loop solves its givens.
//
//  - leicht: every iteration that placed values did so in its first stage (singles in blocks,
//    rows and columns);
//  - mittel: the later stages (the diagonal rule's narrowing, pairs and triples) had to make
//    a placement possible in at most three iterations;
//  - schwer: in more than three;
//  - nur mit Suche: the loop ends with empty cells (logic is stuck, the iteration limit is
//    reached, or the givens contradict each other).

#include <string_view>

#include "board/board.hpp"

namespace rastrix::logic {

enum class Difficulty { Easy, Medium, Hard, SearchOnly };

// "leicht", "mittel", "schwer", "nur mit Suche".
std::string_view difficultyName(Difficulty difficulty);

struct Rating {
    Difficulty difficulty;
    int iterations;     // iterations of the solving loop that placed values
    int laterStages;    // of those, the ones whose placements needed the later stages
    int cellsLeft;      // empty cells when the loop ended
};

inline constexpr int kMediumLaterStages = 3;

// Rates the position (normally a puzzle's givens); the board itself stays as it is.
Rating ratePuzzle(const Board& position);

}  // namespace rastrix::logic

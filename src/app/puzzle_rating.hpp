#pragma once
// A puzzle's rating on the ladder of human techniques: the path of easiest steps from its givens
// (uniqueness techniques only when the counter shows exactly one completion) and what that path
// rates. Shown wherever a rating is shown: the board window, the sheets' captions, `rate`.

#include <atomic>
#include <optional>
#include <string>

#include "board/board.hpp"
#include "solver/ladder.hpp"

namespace rastrix {

// The path of easiest steps from the board's filled cells; nothing when *cancel became true
// before the path ended.
std::optional<ladder::SolvingPath> puzzlePath(const Board& givens, const std::atomic<bool>* cancel = nullptr);

// The rating of that path.
ladder::LadderRating puzzleRating(const Board& givens);

// "12. 1.5 Versteckter Single in Zeile, Spalte oder Diagonale: …": the path's 12th step as a
// line of `explain` and the board window's "Lösungsweg".
std::string pathStepLine(int number, const ladder::Step& step);

}  // namespace rastrix

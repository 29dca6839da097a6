#pragma once
// The solver's door to the rating of puzzles (solver/logic/difficulty.hpp).

#include "solver/logic/difficulty.hpp"

namespace rastrix {

using logic::Difficulty;
using logic::difficultyName;
using logic::kMediumLaterStages;
using logic::Rating;
using logic::ratePuzzle;

}  // namespace rastrix

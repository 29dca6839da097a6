#pragma once
// The solver's door to the ladder of human techniques (solver/ladder/): positions, steps, the
// easiest step, the solving path and its rating. Its names stay in rastrix::ladder.

#include "solver/ladder/easy_steps.hpp"
#include "solver/ladder/grade.hpp"
#include "solver/ladder/ladder.hpp"
#include "solver/ladder/position.hpp"
#include "solver/ladder/step.hpp"
#include "solver/ladder/technique.hpp"
#include "solver/ladder/wording.hpp"

#pragma once
// The solver's door to the solving loop (solver/logic/logic_loop.hpp).

#include "solver/logic/logic_loop.hpp"

namespace rastrix {

using logic::FastAutoSolve;
using logic::FastAutoSolveSilent;
using logic::DeadEndReport;

}  // namespace rastrix

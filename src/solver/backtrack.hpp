#pragma once
// The solver's door to the search (solver/search/backtrack.hpp).

#include "solver/search/backtrack.hpp"

namespace rastrix {

using search::Backtrack;
using search::setProbesForAHelper;
using search::SolveWithBacktracking;

}  // namespace rastrix

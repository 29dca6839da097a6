#pragma once
// The solver's door to a completion chosen from the position alone
// (solver/sat/any_completion.hpp).

#include "solver/sat/any_completion.hpp"

namespace rastrix {

using sat::CompleteWithAnyCompletion;

}  // namespace rastrix

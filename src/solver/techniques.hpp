#pragma once
// The solver's door to the logical passes (solver/logic/techniques.hpp).

#include "solver/logic/techniques.hpp"

namespace rastrix {

using logic::blockPass;
using logic::IdlePosition;
using logic::rowColPass;
using logic::twinPass;

}  // namespace rastrix

#pragma once
// The solver's door to the hints (solver/logic/logical_hint.hpp).

#include "solver/logic/logical_hint.hpp"

namespace rastrix {

using logic::firstLoopPlacement;
using logic::LogicalPlacement;
using logic::LoopPass;
using logic::LoopStage;

}  // namespace rastrix

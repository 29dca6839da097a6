#pragma once
// Wings: a pivot cell and two pincers it sees, so that one of the pincers holds a value z
// whichever value the pivot takes; z leaves every cell that sees both pincers (and, for the
// XYZ-Wing, the pivot, which may hold z itself).

#include <optional>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// Pivot {x, y}, pincers {x, z} and {y, z}.
std::optional<Step> findXYWing(const Position& position);
// Pivot {x, y, z}, pincers {x, z} and {y, z}.
std::optional<Step> findXYZWing(const Position& position);

}  // namespace rastrix::ladder

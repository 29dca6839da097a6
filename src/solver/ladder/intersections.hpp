#pragma once
// Intersections: a value whose places in one unit all lie in a second unit must stand there in
// the second unit too, so it leaves the second unit's other cells.

#include <optional>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// Pointing: a block's places of a value all in one row, column or diagonal.
std::optional<Step> findPointing(const Position& position);
// Claiming: a row's, column's or diagonal's places of a value all in one block (or, for a
// diagonal, in one row or column, and so on: any second unit).
std::optional<Step> findClaiming(const Position& position);

}  // namespace rastrix::ladder

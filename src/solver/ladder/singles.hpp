#pragma once
// Singles: a value that has one place left, or a cell that has one value left.

#include <optional>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// A unit with one empty cell left: it takes the unit's missing value.
std::optional<Step> findFullHouse(const Position& position);
// A value with one place left in a block.
std::optional<Step> findHiddenSingleInBlock(const Position& position);
// A value with one place left in a row, a column or (with the rule) a diagonal.
std::optional<Step> findHiddenSingleInLine(const Position& position);
// A cell with one candidate left.
std::optional<Step> findNakedSingle(const Position& position);

}  // namespace rastrix::ladder

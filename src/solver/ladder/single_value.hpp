#pragma once
// Single-value patterns: strong links of one value (a unit where it has two places) joined so
// that one of two cells must hold it; cells that see both lose it.

#include <optional>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// Two strong links in lines of the same type (two rows, two columns, or both diagonals) whose
// ends on one side see each other.
std::optional<Step> findSkyscraper(const Position& position);
// Two strong links in lines of different types (a row and a column, say) whose ends on one side
// see each other.
std::optional<Step> findTwoStringKite(const Position& position);
// A block whose places of a value lie in one row and one column of it, with a strong link that
// starts on that row (or column) outside the block.
std::optional<Step> findEmptyRectangle(const Position& position);
// The cells joined by strong links of one value, coloured in turn: two cells of one colour that
// see each other make that colour false (colour wrap); a cell that sees both colours loses the
// value (colour trap).
std::optional<Step> findSimpleColouring(const Position& position);

}  // namespace rastrix::ladder

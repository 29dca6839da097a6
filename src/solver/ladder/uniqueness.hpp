#pragma once
// Uniqueness: patterns that would give the puzzle a second completion, so that a puzzle with
// exactly one cannot end in them. They apply only when the position's oneCompletion is set.

#include <optional>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// Four empty cells at the corners of a rectangle of two rows and two columns in exactly two
// blocks (none on a diagonal under the rule), all with the candidates a and b: the deadly pattern,
// whose a and b could be swapped. Type 1: three corners with only a and b, so the fourth loses
// them. Type 2: the other two corners with a, b and one more value z, so one of them is z and z
// leaves the cells that see both. Type 4: the other two in one unit where a has only those two
// places, so neither can be b.
std::optional<Step> findUniqueRectangle(const Position& position);
// Bivalue universal grave + 1: every empty cell has two candidates but one, which has three, and
// without one of those three every candidate would have exactly two places in each unit: a
// position with no or two completions. So that cell takes that value.
std::optional<Step> findBugPlusOne(const Position& position);

}  // namespace rastrix::ladder

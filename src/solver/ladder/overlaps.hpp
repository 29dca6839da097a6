#pragma once
// Pairs of units that share two cells or more (a block and a line or a diagonal), the table
// behind the intersections that the propagation and the easy-step sweeps carry out: a value
// whose places in one unit all lie in the shared cells leaves the rest of the other.

#include <vector>

#include "board/kinds.hpp"

namespace rastrix::ladder {

struct Overlap {
    int other;                   // the other unit
    std::vector<int> shared;     // the cells of both
    std::vector<int> onlyThis;   // the cells of this unit outside the other
    std::vector<int> onlyOther;  // the cells of the other unit outside this one
};

// By unit, the diagonals included (a board without the rule skips the pairs that name one).
using Overlaps = std::vector<std::vector<Overlap>>;

const Overlaps& overlapsOf(Kind kind);

}  // namespace rastrix::ladder

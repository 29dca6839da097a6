#pragma once
// The easiest steps of a position, all at once: the singles and, where the grade allows them,
// the intersections (pointing and claiming). The easiest path takes them before any other
// technique (their numbers are the lowest), and what they place and remove is the same whatever
// their order, so the path goes on from the same position either way. Callers that walk through
// many paths (the graded generator's checks) save the ladder's search for each of these steps.

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// Places naked and hidden singles and, with intersections, removes the values that an
// intersection locks, until none is left or a cell or unit has no place left for a value (the
// position is then broken, and the ladder will say so).
void takeEasySteps(Position& position, bool intersections);

}  // namespace rastrix::ladder

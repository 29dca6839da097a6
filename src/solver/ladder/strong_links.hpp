#pragma once
// Strong links of one value: a unit where the value has exactly two places, so that one of them
// holds it. The single-value patterns and the chains are built from them.

#include <vector>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

struct StrongLink {
    int unit;
    int a;  // the two places, a < b
    int b;
};

// The strong links of value in every unit (with the rule, the diagonals too).
std::vector<StrongLink> strongLinksOf(const Position& position, int value);

// The cells other than the exclusions that hold value as a candidate and see both a and b.
std::vector<int> cellsSeeingBoth(const Position& position, int value, int a, int b);

}  // namespace rastrix::ladder

#pragma once
// Where each value can still go in each unit, as one bit set per unit and value (bit k: the
// unit's k-th cell), read once from a position's candidates for the finders that scan by value;
// and which units cells share.

#include <cstdint>
#include <vector>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// A set of places in a unit: bit k stands for the unit's k-th cell (KindUnits::cells).
using PlaceSet = std::uint32_t;

class Places {
public:
    explicit Places(const Position& position);

    // The places of the unit where the value is still a candidate.
    PlaceSet of(int unit, int value) const { return at(places_, unit * edge_ + value); }

private:
    int edge_;
    std::vector<PlaceSet> places_;  // unit u, value v at u * edge + v
};

// The cells of the unit at the places.
std::vector<int> cellsAt(const KindUnits& units, int unit, PlaceSet places);

// Whether the cell belongs to the unit (with the diagonals only under the rule).
bool inUnit(const Position& position, int cell, int unit);
// Whether two different cells share a unit.
bool seeEachOther(const Position& position, int a, int b);

}  // namespace rastrix::ladder

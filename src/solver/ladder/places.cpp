/*
 * Turns a position's candidates into bit sets by unit and value, and answers which units cells
 * share. The table is a snapshot: after a change to the position it must be built anew.
 */
#include "solver/ladder/places.hpp"

namespace rastrix::ladder {

Places::Places(const Position& position) : edge_(position.edge()) {
    const KindUnits& units = position.units();
    places_.assign(toSize(units.unitCount(position.diagonal) * edge_), 0);
    for (int unit = 0; unit < units.unitCount(position.diagonal); ++unit) {
        // The bit moves on with each cell: a value possible in the first and third cells gets 1 +
        // 4 = 5.
        PlaceSet place = 1;
        for (int c : units.cells(unit)) {
            for (int v : valuesOf(at(position.candidates, c))) at(places_, unit * edge_ + v) |= place;
            place <<= 1;
        }
    }
}

std::vector<int> cellsAt(const KindUnits& units, int unit, PlaceSet places) {
    std::vector<int> cells;
    const auto unitCells = units.cells(unit);
    // valuesOf lists the set bits, which here are indexes into the unit's cells.
    for (int k : valuesOf(places)) cells.push_back(at(unitCells, k));
    return cells;
}

bool inUnit(const Position& position, int cell, int unit) {
    for (int u : position.units().unitsOf(cell, position.diagonal))
        if (u == unit) return true;
    return false;
}

bool seeEachOther(const Position& position, int a, int b) {
    if (a == b) return false;
    for (int u : position.units().unitsOf(a, position.diagonal))
        if (inUnit(position, b, u)) return true;
    return false;
}

}  // namespace rastrix::ladder

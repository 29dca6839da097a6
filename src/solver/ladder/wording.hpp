#pragma once
// How steps name cells, units and values in their German reasons.

#include <string>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// "Zeile 5", "Spalte 3", "Block 4", "der Hauptdiagonale" … : a unit by its type and number from 1.
std::string unitName(const KindUnits& units, int unit);
// "Zeile 5, Spalte 3" (numbers from 1).
std::string cellName(const Position& position, int cell);
// A value as the kind writes it: "7" on 9 x 9, "A" … on 16 x 16 and 25 x 25.
std::string valueName(const Position& position, int value);
// "7 in Zeile 5, Spalte 3": a candidate or a value placed.
std::string candidateName(const Position& position, CellValue candidate);
// The candidates of a cell: "3, 5, 8".
std::string valuesName(const Position& position, Mask values);

}  // namespace rastrix::ladder

#pragma once
// How steps name cells, units and values in their German reasons.

#include <span>
#include <string>
#include <vector>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// "Zeile 5", "Spalte 3", "Block 4", "der Hauptdiagonale" … : a unit by its type and number from 1.
std::string unitName(const KindUnits& units, int unit);
// "Zeile 5, Spalte 3" (numbers from 1).
std::string cellName(const Position& position, int cell);
// A value as the kind writes it: "7" on 9 x 9, "A" … on 16 x 16 and 25 x 25.
std::string valueName(const Position& position, int value);
// "von Zeile 5", "von Block 4", but "der Hauptdiagonale": as "außerhalb …" and "den Zellen …" take it.
std::string ofUnitName(const KindUnits& units, int unit);

// "a", "a und b", "a, b und c" … (names that hold commas themselves take "; " as the separator).
std::string listed(const std::vector<std::string>& names, const std::string& separator = ", ");
// The values of the mask, listed: "3 und 7".
std::string valuesName(const Position& position, Mask values);
// The cells, listed: "Zeile 5, Spalte 2; Zeile 5, Spalte 4 und Zeile 5, Spalte 8".
std::string cellsName(const Position& position, std::span<const int> cells);
// The units, listed: "Zeile 2 und Zeile 6".
std::string unitsName(const KindUnits& units, std::span<const int> unitNumbers);
// "7 in Zeile 5, Spalte 3": a candidate or a value placed.
std::string candidateName(const Position& position, CellValue candidate);

}  // namespace rastrix::ladder

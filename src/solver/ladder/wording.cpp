/*
 * Builds the German phrases from which the techniques put together their reasons. Cells, units and
 * values are numbered from 0 inside the solver, and the conversion to what a player reads happens
 * here. The plural forms collect single names and leave the joining to listed().
 */
#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

std::string unitName(const KindUnits& units, int unit) {
    const std::string number = std::to_string(units.numberInType(unit) + 1);
    switch (units.type(unit)) {
        case UnitType::Row: return "Zeile " + number;
        case UnitType::Column: return "Spalte " + number;
        case UnitType::Block: return "Block " + number;
        case UnitType::Diagonal: return "der Hauptdiagonale";
        // Leaves the switch for the return below, which gives the function a result on every path.
        case UnitType::AntiDiagonal: break;
    }
    return "der Nebendiagonale";
}

std::string ofUnitName(const KindUnits& units, int unit) {
    const UnitType type = units.type(unit);
    // The diagonals' names already carry the article "der", which serves as the genitive, so they
    // take no "von".
    const bool diagonal = type == UnitType::Diagonal || type == UnitType::AntiDiagonal;
    return diagonal ? unitName(units, unit) : "von " + unitName(units, unit);
}

std::string cellName(const Position& position, int cell) {
    // Cells are numbered row by row: on 9 x 9, cell 21 is 21 / 9 = 2 and 21 % 9 = 3, hence "Zeile
    // 3, Spalte 4".
    const int n = position.edge();
    return "Zeile " + std::to_string(cell / n + 1) + ", Spalte " + std::to_string(cell % n + 1);
}

std::string valueName(const Position& position, int value) {
    return std::string(1, at(facts(position.kind).valueChars, value));
}

std::string listed(const std::vector<std::string>& names, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined by " und " whatever the separator; no names give an empty text,
        // and one name stands alone.
        if (i > 0) text += i + 1 == names.size() ? " und " : separator;
        text += names[i];
    }
    return text;
}

std::string valuesName(const Position& position, Mask values) {
    std::vector<std::string> names;
    for (int v : valuesOf(values)) names.push_back(valueName(position, v));
    return listed(names);
}

std::string cellsName(const Position& position, std::span<const int> cells) {
    std::vector<std::string> names;
    for (int c : cells) names.push_back(cellName(position, c));
    return listed(names, "; ");
}

std::string unitsName(const KindUnits& units, std::span<const int> unitNumbers) {
    std::vector<std::string> names;
    for (int u : unitNumbers) names.push_back(unitName(units, u));
    return listed(names);
}

std::string candidateName(const Position& position, CellValue candidate) {
    return valueName(position, candidate.value) + " in " + cellName(position, candidate.cell);
}

}  // namespace rastrix::ladder

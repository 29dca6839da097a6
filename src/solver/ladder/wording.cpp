#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

std::string unitName(const KindUnits& units, int unit) {
    const std::string number = std::to_string(units.numberInType(unit) + 1);
    switch (units.type(unit)) {
        case UnitType::Row: return "Zeile " + number;
        case UnitType::Column: return "Spalte " + number;
        case UnitType::Block: return "Block " + number;
        case UnitType::Diagonal: return "der Hauptdiagonale";
        case UnitType::AntiDiagonal: break;
    }
    return "der Nebendiagonale";
}

std::string cellName(const Position& position, int cell) {
    const int n = position.edge();
    return "Zeile " + std::to_string(cell / n + 1) + ", Spalte " + std::to_string(cell % n + 1);
}

std::string valueName(const Position& position, int value) {
    return std::string(1, at(facts(position.kind).valueChars, value));
}

std::string candidateName(const Position& position, CellValue candidate) {
    return valueName(position, candidate.value) + " in " + cellName(position, candidate.cell);
}

std::string valuesName(const Position& position, Mask values) {
    std::string text;
    for (int v : valuesOf(values)) text += (text.empty() ? "" : ", ") + valueName(position, v);
    return text;
}

}  // namespace rastrix::ladder

#pragma once
// One step of the ladder: values placed or candidates removed, with the technique, what proves
// it and the reason in plain German.

#include <string>
#include <vector>

#include "solver/ladder/technique.hpp"

namespace rastrix::ladder {

// A value at a cell (index y * N + x); as a candidate, or as a value placed.
struct CellValue {
    int cell;
    int value;
    bool operator==(const CellValue&) const = default;
};

struct Step {
    Technique technique;
    int tenths;                         // the step's number: its technique's, or more within its range
    std::vector<CellValue> placements;  // values placed
    std::vector<CellValue> removals;    // candidates removed
    std::vector<int> units;             // where to look: the units the step reads (KindUnits' numbers)
    std::vector<int> cells;             // the cells whose candidates prove it
    std::vector<CellValue> proof;       // the candidates that prove it, marked in the full deduction
    std::string reason;                 // the deduction, e.g. "In Block 4 kann die 7 nur in Zeile 5
                                        // stehen, also fällt die 7 in Zeile 5 außerhalb von Block 4 weg."
};

}  // namespace rastrix::ladder

/*
 * Builds, for each kind of board, the table of unit pairs that overlap in two cells or more, and
 * hands out references to it.
 */
#include "solver/ladder/overlaps.hpp"

#include <algorithm>
#include <array>

#include "board/units.hpp"

namespace rastrix::ladder {

namespace {

// Goes through ordered pairs, so an overlap is entered under both units with the roles of onlyThis
// and onlyOther exchanged.
Overlaps overlapsOf(const KindUnits& units) {
    const int unitCount = units.unitCount(true);
    Overlaps result(toSize(unitCount));
    for (int a = 0; a < unitCount; ++a)
        for (int b = 0; b < unitCount; ++b) {
            if (a == b) continue;
            const auto inA = units.cells(a);
            const auto inB = units.cells(b);
            Overlap o{b, {}, {}, {}};
            for (int c : inA)
                (std::find(inB.begin(), inB.end(), c) != inB.end() ? o.shared : o.onlyThis).push_back(c);
            // A row and a column share one cell and two rows none, so such pairs drop out.
            if (count(o.shared) < 2) continue;
            for (int c : inB)
                if (std::find(inA.begin(), inA.end(), c) == inA.end()) o.onlyOther.push_back(c);
            at(result, a).push_back(std::move(o));
        }
    return result;
}

}  // namespace

const Overlaps& overlapsOf(Kind kind) {
    // Built once, on the first call, and kept until the program ends. The order must follow the
    // Kind enum, whose value is the index below.
    static const std::array<Overlaps, 3> tables = {overlapsOf(KindUnits::of(Kind::Sudoku)),
                                                   overlapsOf(KindUnits::of(Kind::Tetradoku)),
                                                   overlapsOf(KindUnits::of(Kind::Pentadoku))};
    return at(tables, static_cast<int>(kind));
}

}  // namespace rastrix::ladder

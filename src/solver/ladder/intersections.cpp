/*
 * Looks for a value confined to the overlap of two units, with one search behind both finders. The
 * search builds a table of places from the position, takes a home unit and a value, and tests
 * whether a second unit holds all those places. The first pair that removes something, in unit and
 * value order, becomes the step; the position itself is not changed here.
 */
#include "solver/ladder/intersections.hpp"

#include "solver/ladder/places.hpp"
#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

// The first unit of the kind asked for (blocks, or the others) with a value whose two or more
// places all lie in another unit that has the value elsewhere too.
std::optional<Step> lockedCandidates(const Position& p, Technique technique, bool fromBlocks) {
    const KindUnits& units = p.units();
    const Places places(p);
    for (int home = 0; home < units.unitCount(p.diagonal); ++home) {
        if ((units.type(home) == UnitType::Block) != fromBlocks) continue;
        for (int v = 0; v < p.edge(); ++v) {
            const PlaceSet where = places.of(home, v);
            // No place or one place is no intersection, and the check keeps cells.front() below
            // from reading an empty list.
            if (countValues(where) < 2) continue;
            const std::vector<int> cells = cellsAt(units, home, where);
            // A unit that holds all the cells also holds the first, so the first cell's units are
            // enough to try.
            for (int other : units.unitsOf(cells.front(), p.diagonal)) {
                if (other == home) continue;
                bool allInOther = true;
                for (int c : cells) allInOther = allInOther && inUnit(p, c, other);
                if (!allInOther) continue;
                Step step{technique, facts(technique).tenths, {}, {}, {home, other}, cells, {}, {}};
                for (int c : units.cells(other))
                    if (holds(at(p.candidates, c), v) && !inUnit(p, c, home)) step.removals.push_back({c, v});
                // A step without removals would leave the position as it was, and solvingPath
                // would be handed the same step again without end.
                if (step.removals.empty()) continue;
                for (int c : cells) step.proof.push_back({c, v});
                step.reason = "In " + unitName(units, home) + " kann die " + valueName(p, v) + " nur in " +
                              unitName(units, other) + " stehen, also fällt die " + valueName(p, v) + " in " +
                              unitName(units, other) + " außerhalb " + ofUnitName(units, home) + " weg.";
                return step;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> findPointing(const Position& p) { return lockedCandidates(p, Technique::Pointing, true); }

std::optional<Step> findClaiming(const Position& p) { return lockedCandidates(p, Technique::Claiming, false); }

}  // namespace rastrix::ladder

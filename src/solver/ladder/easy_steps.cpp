/*
 * Fills and prunes a position in place by repeating cheap deductions until a round changes
 * nothing. The helpers share the position and a changed flag that they only ever set, so the
 * driver clears it before each round. An unfilled cell with no candidates ends the work at once,
 * leaving earlier changes in place.
 */
#include "solver/ladder/easy_steps.hpp"

#include "solver/ladder/overlaps.hpp"

namespace rastrix::ladder {

namespace {

// Places every naked single; false when a cell has no candidate left.
bool placeNakedSingles(Position& position, bool& changed) {
    for (int c = 0; c < position.cellCount(); ++c) {
        if (position.filled(c)) continue;
        const Mask candidates = at(position.candidates, c);
        if (candidates == 0) return false;
        if (!isSingle(candidates)) continue;
        place(position, c, lowestValue(candidates));
        changed = true;
    }
    return true;
}

// Places every value with one place left in a unit.
void placeHiddenSingles(Position& position, bool& changed) {
    const KindUnits& units = position.units();
    for (int unit = 0; unit < units.unitCount(position.diagonal); ++unit) {
        Mask once = 0;
        Mask twice = 0;
        for (int c : units.cells(unit)) {
            // twice must be updated before once, or a value's first cell would already count as
            // its second.
            twice |= once & at(position.candidates, c);
            once |= at(position.candidates, c);
        }
        // The masks predate the placements made here, so each value's cell is looked up again, and
        // a value no longer held anywhere is skipped.
        forEachValue(once & ~twice, [&](int v) {
            for (int c : units.cells(unit))
                if (holds(at(position.candidates, c), v)) {
                    place(position, c, v);
                    changed = true;
                    return;
                }
        });
    }
}

// Removes every value that an intersection locks into the shared cells of two units.
void removeLockedValues(Position& position, bool& changed) {
    const int unitCount = position.units().unitCount(position.diagonal);
    const Overlaps& overlaps = overlapsOf(position.kind);
    for (int unit = 0; unit < unitCount; ++unit)
        for (const Overlap& o : at(overlaps, unit)) {
            // The overlaps are chosen by kind alone, so units this position does not use are
            // passed over.
            if (o.other >= unitCount) continue;
            Mask inShared = 0;
            for (int c : o.shared) inShared |= at(position.candidates, c);
            Mask elsewhere = 0;
            for (int c : o.onlyThis) elsewhere |= at(position.candidates, c);
            // With inShared 0110 and elsewhere 0100, locked is 0010: this unit needs that value in
            // a shared cell, so the other unit's remaining cells lose it.
            const Mask locked = inShared & ~elsewhere;
            if (locked == 0) continue;
            for (int c : o.onlyOther)
                if ((at(position.candidates, c) & locked) != 0) {
                    at(position.candidates, c) &= ~locked;
                    changed = true;
                }
        }
}

}  // namespace

void takeEasySteps(Position& position, bool intersections) {
    for (bool changed = true; changed;) {
        changed = false;
        if (!placeNakedSingles(position, changed)) return;
        placeHiddenSingles(position, changed);
        // Runs only after a round without singles; a removal sets changed, so singles are tried
        // again first.
        if (!changed && intersections) removeLockedValues(position, changed);
    }
}

}  // namespace rastrix::ladder

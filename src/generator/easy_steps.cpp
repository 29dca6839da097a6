/*
 * Carries a position as far as singles, and on request intersections, will take it. Each round of
 * takeEasySteps places naked singles, then hidden singles, and turns to intersections only when
 * the round has placed nothing; the changed flag passed through the helpers decides whether
 * another round follows. The intersections read a table of overlapping unit pairs that is built
 * once, on first use.
 */
#include "generator/easy_steps.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace rastrix {

namespace {

// Two units that share two cells or more: a value whose places in the first all lie in the
// shared cells leaves the second unit's other cells.
struct Overlap {
    std::vector<int> shared;
    std::vector<int> onlyFirst;
    std::vector<int> onlySecond;
};

// Pairs are ordered: two overlapping units appear twice, once with each as the first, since a
// value can be locked in either direction.
std::vector<Overlap> overlapsOf(const KindUnits& units, bool diagonal) {
    std::vector<Overlap> result;
    const int unitCount = units.unitCount(diagonal);
    for (int first = 0; first < unitCount; ++first) {
        std::vector<int> sharedCount(toSize(unitCount), 0);
        for (int c : units.cells(first))
            for (int u : units.unitsOf(c, diagonal)) ++at(sharedCount, u);
        for (int second = 0; second < unitCount; ++second) {
            // With one shared cell, a value confined to it would be a hidden single of the first
            // unit, which placeHiddenSingles takes already.
            if (second == first || at(sharedCount, second) < 2) continue;
            Overlap o;
            std::vector<char> inFirst(toSize(units.cellCount()), 0);
            for (int c : units.cells(first)) at(inFirst, c) = 1;
            for (int c : units.cells(second)) (at(inFirst, c) ? o.shared : o.onlySecond).push_back(c);
            for (int c : units.cells(first))
                if (std::find(o.shared.begin(), o.shared.end(), c) == o.shared.end()) o.onlyFirst.push_back(c);
            result.push_back(std::move(o));
        }
    }
    return result;
}

const std::vector<Overlap>& overlapsOf(Kind kind, bool diagonal) {
    static const std::array<std::array<std::vector<Overlap>, 2>, 3> tables = [] {
        std::array<std::array<std::vector<Overlap>, 2>, 3> t;
        for (Kind k : {Kind::Sudoku, Kind::Tetradoku, Kind::Pentadoku})
            for (bool d : {false, true}) at(at(t, static_cast<int>(k)), d ? 1 : 0) = overlapsOf(KindUnits::of(k), d);
        return t;
    }();
    return at(at(tables, static_cast<int>(kind)), diagonal ? 1 : 0);
}

// Places every naked single; false when a cell has no candidate left.
bool placeNakedSingles(ladder::Position& position, bool& changed) {
    for (int c = 0; c < position.cellCount(); ++c) {
        if (position.filled(c)) continue;
        const Mask candidates = at(position.candidates, c);
        if (candidates == 0) return false;
        if (!isSingle(candidates)) continue;
        ladder::place(position, c, lowestValue(candidates));
        changed = true;
    }
    return true;
}

// Places every value with one place left in a unit.
void placeHiddenSingles(ladder::Position& position, bool& changed) {
    const KindUnits& units = position.units();
    for (int unit = 0; unit < units.unitCount(position.diagonal); ++unit) {
        Mask once = 0;
        Mask twice = 0;
        for (int c : units.cells(unit)) {
            // twice must be updated before once, or every value would count as seen twice. Cells
            // with {1,2}, {2,3} and {3} give once {1,2,3} and twice {2,3}, so only 1 has a single
            // place.
            twice |= once & at(position.candidates, c);
            once |= at(position.candidates, c);
        }
        // The masks date from before the placements made here, so the cells are searched again and
        // a value that has since lost its place is passed over.
        forEachValue(once & ~twice, [&](int v) {
            for (int c : units.cells(unit))
                if (holds(at(position.candidates, c), v)) {
                    ladder::place(position, c, v);
                    changed = true;
                    return;
                }
        });
    }
}

// Removes every value that an intersection locks into the shared cells of two units.
void removeLockedValues(ladder::Position& position, bool& changed) {
    for (const Overlap& o : overlapsOf(position.kind, position.diagonal)) {
        Mask inShared = 0;
        for (int c : o.shared) inShared |= at(position.candidates, c);
        Mask elsewhere = 0;
        for (int c : o.onlyFirst) elsewhere |= at(position.candidates, c);
        // With 4 and 7 in the shared cells and 7 also in the first unit's other cells, only 4 is
        // locked.
        const Mask locked = inShared & ~elsewhere;
        if (locked == 0) continue;
        for (int c : o.onlySecond)
            if ((at(position.candidates, c) & locked) != 0) {
                at(position.candidates, c) &= ~locked;
                // Set only when a candidate really goes; otherwise the loop in takeEasySteps would
                // not end.
                changed = true;
            }
    }
}

}  // namespace

void takeEasySteps(ladder::Position& position, bool intersections) {
    for (bool changed = true; changed;) {
        changed = false;
        // The cell without a candidate stays empty, so the caller sees an unfilled board.
        if (!placeNakedSingles(position, changed)) return;
        placeHiddenSingles(position, changed);
        if (!changed && intersections) removeLockedValues(position, changed);
    }
}

}  // namespace rastrix

/*
 * Looks for two patterns that a puzzle with exactly one completion cannot end in, and turns what
 * must prevent them into a Step. findUniqueRectangle walks the rectangles of the grid and hands
 * each one, with a pair of values common to its corners, to rectangle(), which picks the type by
 * how many corners hold more than the pair. The type functions fill in the removals and the German
 * reason on top of rectangleStep. findBugPlusOne works on the whole position instead, and its step
 * places a value. Both searches read one Places built from the position at hand.
 */
#include "solver/ladder/uniqueness.hpp"

#include <array>

#include "solver/ladder/places.hpp"
#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

using Corners = std::array<int, 4>;  // top left, top right, bottom left, bottom right

// The proof starts with a and b in all four corners; the type functions add the removals, the
// reason and, for type 2, the z candidates.
Step rectangleStep(const Position& p, const Corners& corners, Mask ab) {
    Step step{Technique::UniqueRectangle, facts(Technique::UniqueRectangle).tenths, {}, {}, {}, {}, {}, {}};
    step.cells.assign(corners.begin(), corners.end());
    for (int c : corners)
        for (int v : valuesOf(at(p.candidates, c) & ab)) step.proof.push_back({c, v});
    return step;
}

std::string rectangleText(const Position& p, const Corners& corners, Mask ab) {
    return cellsName(p, corners) + " bilden ein Rechteck in zwei Blöcken mit den Kandidaten " + valuesName(p, ab) + ". ";
}

// Type 1: the corner that is not the floor loses a and b.
std::optional<Step> typeOne(const Position& p, const Corners& corners, Mask ab, int roof) {
    Step step = rectangleStep(p, corners, ab);
    // The roof holds both values, since ab comes from the candidates common to all corners, so
    // this step has two removals and needs no test for an empty list.
    for (int v : valuesOf(ab)) step.removals.push_back({roof, v});
    step.reason = rectangleText(p, corners, ab) + "Drei Ecken haben nur diese beiden; hätte auch " +
                  cellName(p, roof) + " nur " + valuesName(p, ab) +
                  ", ließen sie sich im Rechteck tauschen, und das Rätsel hätte zwei Lösungen. Also fallen " +
                  valuesName(p, ab) + " in " + cellName(p, roof) + " weg.";
    return step;
}

// Type 2: both roof corners hold a, b and the same z: one of them is z.
std::optional<Step> typeTwo(const Position& p, const Corners& corners, Mask ab, int roofA, int roofB) {
    const Mask extra = at(p.candidates, roofA) & ~ab;
    // With ab = {3, 7} and both roofs {3, 5, 7}, extra is {5} and passes; roofs {3, 5, 7} and {3,
    // 7, 9} fail on the second test, as neither 5 nor 9 would be certain to stand in one of them.
    if (!isSingle(extra) || at(p.candidates, roofB) != (ab | extra)) return std::nullopt;
    const int z = lowestValue(extra);
    Step step = rectangleStep(p, corners, ab);
    for (int c : p.units().peers(roofA, p.diagonal))
        if (c != roofB && holds(at(p.candidates, c), z) && seeEachOther(p, c, roofB)) step.removals.push_back({c, z});
    // A pattern that removes nothing is no step; returning empty here also lets rectangle() go on
    // to type 4.
    if (step.removals.empty()) return std::nullopt;
    step.proof.push_back({roofA, z});
    step.proof.push_back({roofB, z});
    step.reason = rectangleText(p, corners, ab) + cellsName(p, std::array{roofA, roofB}) + " haben dazu nur die " +
                  valueName(p, z) + "; wäre keine von ihnen die " + valueName(p, z) +
                  ", hätte das Rätsel zwei Lösungen. Also fällt die " + valueName(p, z) +
                  " in den Zellen weg, die beide sehen.";
    return step;
}

// Type 4: in a unit of both roof corners, one of a and b has no other place: the other leaves both.
std::optional<Step> typeFour(const Position& p, const Places& places, const Corners& corners, Mask ab, int roofA,
                             int roofB) {
    const KindUnits& units = p.units();
    for (int unit : units.unitsOf(roofA, p.diagonal)) {
        if (!inUnit(p, roofB, unit)) continue;
        // Both roofs hold the locked value and lie in the unit, so if it has exactly two places
        // there, they are the roofs. With ab = {3, 7} and 3 locked, one roof is 3; a 7 in the
        // other would complete the swappable pattern, so 7 leaves both.
        for (int locked : valuesOf(ab)) {
            const std::vector<int> where = cellsAt(units, unit, places.of(unit, locked));
            if (where.size() != 2) continue;
            const int other = lowestValue(ab & ~bitOf(locked));
            Step step = rectangleStep(p, corners, ab);
            step.units = {unit};
            step.removals = {{roofA, other}, {roofB, other}};
            step.reason = rectangleText(p, corners, ab) + "In " + unitName(units, unit) + " kann die " +
                          valueName(p, locked) + " nur in " + cellsName(p, std::array{roofA, roofB}) +
                          " stehen; wäre eine von ihnen die " + valueName(p, other) +
                          ", hätte das Rätsel zwei Lösungen. Also fällt die " + valueName(p, other) + " in " +
                          cellsName(p, std::array{roofA, roofB}) + " weg.";
            return step;
        }
    }
    return std::nullopt;
}

// The types for one rectangle and one pair of its common candidates.
std::optional<Step> rectangle(const Position& p, const Places& places, const Corners& corners, Mask ab) {
    // Each corner holds a and b, so a corner that differs from ab has further candidates. Zero,
    // three or four such corners give no step. Two at opposite corners share no unit, so only type
    // 2 can succeed for them.
    std::vector<int> roofs;
    for (int c : corners)
        if (at(p.candidates, c) != ab) roofs.push_back(c);
    if (roofs.size() == 1) return typeOne(p, corners, ab, roofs[0]);
    if (roofs.size() != 2) return std::nullopt;
    if (auto step = typeTwo(p, corners, ab, roofs[0], roofs[1])) return step;
    return typeFour(p, places, corners, ab, roofs[0], roofs[1]);
}

// A corner on a diagonal lies in one more unit, which swapping a and b around the rectangle could
// upset, so such cells are ruled out as corners. On 9 x 9, cell 24 is row 2, column 6 counted from
// 0, and 2 == 8 - 6 puts it on the second diagonal.
bool onADiagonal(const Position& p, int cell) {
    const int n = p.edge();
    return p.diagonal && (cell / n == cell % n || cell / n == n - 1 - cell % n);
}

}  // namespace

std::optional<Step> findUniqueRectangle(const Position& p) {
    if (!p.oneCompletion) return std::nullopt;
    const int n = p.edge();
    const int bw = p.units().blockEdge();
    const Places places(p);
    const auto usable = [&](int c) { return countValues(at(p.candidates, c)) >= 2 && !onADiagonal(p, c); };
    for (int r1 = 0; r1 < n; ++r1)
        for (int c1 = 0; c1 < n; ++c1) {
            const int tl = r1 * n + c1;
            if (!usable(tl)) continue;
            for (int c2 = c1 + 1; c2 < n; ++c2) {
                const int tr = r1 * n + c2;
                if (!usable(tr) || countValues(at(p.candidates, tl) & at(p.candidates, tr)) < 2) continue;
                const bool sameStack = c1 / bw == c2 / bw;
                for (int r2 = r1 + 1; r2 < n; ++r2) {
                    // Columns in one stack need rows in different bands, and the other way round.
                    // With block edge 3, columns 0 and 1 go with rows 0 and 4 but not with rows 0
                    // and 2, which would keep all corners in one block. Four blocks are skipped
                    // too, because a swap would then change what each block holds.
                    if ((r1 / bw == r2 / bw) == sameStack) continue;  // exactly two blocks
                    const Corners corners{tl, tr, r2 * n + c1, r2 * n + c2};
                    if (!usable(corners[2]) || !usable(corners[3])) continue;
                    Mask common = ~Mask{0};
                    for (int c : corners) common &= at(p.candidates, c);
                    for (int a : valuesOf(common))
                        for (int b : valuesOf(common & ~fullMask(a)))
                            if (auto step = rectangle(p, places, corners, bitOf(a) | bitOf(b))) return step;
                }
            }
        }
    return std::nullopt;
}

std::optional<Step> findBugPlusOne(const Position& p) {
    if (!p.oneCompletion) return std::nullopt;
    int odd = -1;
    for (int c = 0; c < p.cellCount(); ++c) {
        const int n = countValues(at(p.candidates, c));
        // Cells without candidates do not matter here. The first cell with three becomes the odd
        // one; a second such cell, or a cell with one or more than three candidates, ends the
        // search.
        if (n == 0 || n == 2) continue;
        if (n != 3 || odd >= 0) return std::nullopt;
        odd = c;
    }
    if (odd < 0) return std::nullopt;
    const KindUnits& units = p.units();
    const Places places(p);
    // The values whose removal from the odd cell leaves every candidate with 0 or 2 places in
    // every unit.
    std::optional<int> only;
    for (int x : valuesOf(at(p.candidates, odd))) {
        bool grave = true;
        for (int unit = 0; unit < units.unitCount(p.diagonal) && grave; ++unit) {
            const bool holdsOdd = inUnit(p, odd, unit);
            for (int v = 0; v < p.edge() && grave; ++v) {
                // Counts the places as if x were already gone from the odd cell: only x, and only
                // in units through that cell, loses one. Three places of x in its row thus count
                // as 2 and pass, while two would count as 1 and rule x out.
                const int n = countValues(places.of(unit, v)) - (holdsOdd && v == x ? 1 : 0);
                grave = n == 0 || n == 2;
            }
        }
        if (!grave) continue;
        // A second value that fits leaves the choice open, so no step is given.
        if (only) return std::nullopt;
        only = x;
    }
    if (!only) return std::nullopt;
    Step step{Technique::BugPlusOne, facts(Technique::BugPlusOne).tenths, {{odd, *only}}, {}, {}, {odd}, {}, {}};
    // The argument rests on the whole position, so every remaining candidate belongs to the proof.
    for (int c = 0; c < p.cellCount(); ++c)
        for (int v : valuesOf(at(p.candidates, c))) step.proof.push_back({c, v});
    step.reason = "Jede freie Zelle außer " + cellName(p, odd) +
                  " hat nur zwei Kandidaten, und ohne die " + valueName(p, *only) + " dort käme jeder Kandidat in jeder "
                  "Einheit genau zweimal vor: das Rätsel hätte dann keine oder zwei Lösungen. Also steht in " +
                  cellName(p, odd) + " die " + valueName(p, *only) + ".";
    return step;
}

}  // namespace rastrix::ladder

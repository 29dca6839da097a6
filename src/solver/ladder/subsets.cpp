/*
 * Finds groups of two to four cells or values that use each other up within one unit. The naked
 * search looks for cells whose candidates together cover as many values as there are cells; the
 * hidden search is its mirror image, with values as the items and their places as the sets. Both
 * hand their sets to findCoveredChoice, whose callback turns down a choice that removes nothing,
 * and both stop at the first unit that yields a step.
 */
#include "solver/ladder/subsets.hpp"

#include "solver/ladder/covered_sets.hpp"
#include "solver/ladder/places.hpp"
#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

std::optional<Step> nakedSubset(const Position& p, Technique technique, int size) {
    const KindUnits& units = p.units();
    std::optional<Step> result;
    for (int unit = 0; unit < units.unitCount(p.diagonal) && !result; ++unit) {
        std::vector<int> cells;
        std::vector<Mask> sets;
        for (int c : units.cells(unit)) {
            // A cell with more than size candidates cannot fit into a group of size values. Filled
            // cells have none, and a cell with one is a naked single.
            const int n = countValues(at(p.candidates, c));
            if (n < 2 || n > size) continue;
            cells.push_back(c);
            sets.push_back(at(p.candidates, c));
        }
        // chosen holds indices into sets, and cells is filled in step with it, so the same index
        // leads back to the cell. In a triple no cell needs all three values: {1,2}, {2,3} and
        // {1,3} cover {1,2,3} together.
        findCoveredChoice(sets, size, [&](const std::vector<int>& chosen, Mask values) {
            std::vector<int> subset;
            for (int i : chosen) subset.push_back(at(cells, i));
            Step step{technique, facts(technique).tenths, {}, {}, {unit}, subset, {}, {}};
            // The group uses up its values, so the unit's other cells lose them: beside a pair of
            // two {2,5} cells, a cell with {2,5,7} keeps just 7.
            for (int c : units.cells(unit)) {
                bool inSubset = false;
                for (int s : subset) inSubset = inSubset || s == c;
                if (inSubset) continue;
                for (int v : valuesOf(at(p.candidates, c) & values)) step.removals.push_back({c, v});
            }
            // Returning false passes over a group without effect, so that a later one in the same
            // unit can still be found.
            if (step.removals.empty()) return false;
            for (int c : subset)
                for (int v : valuesOf(at(p.candidates, c))) step.proof.push_back({c, v});
            step.reason = "In " + unitName(units, unit) + " haben " + cellsName(p, subset) +
                          " zusammen nur die Kandidaten " + valuesName(p, values) + ", also fallen " +
                          valuesName(p, values) + " in den übrigen Zellen " + ofUnitName(units, unit) + " weg.";
            result = std::move(step);
            return true;
        });
    }
    return result;
}

std::optional<Step> hiddenSubset(const Position& p, Technique technique, int size) {
    const KindUnits& units = p.units();
    const Places places(p);
    std::optional<Step> result;
    for (int unit = 0; unit < units.unitCount(p.diagonal) && !result; ++unit) {
        std::vector<int> values;
        std::vector<Mask> sets;
        for (int v = 0; v < p.edge(); ++v) {
            // A value without a place is normally placed already, and one with a single place is a
            // hidden single. More than size places cannot fit into size cells.
            const int n = countValues(places.of(unit, v));
            if (n < 2 || n > size) continue;
            values.push_back(v);
            sets.push_back(places.of(unit, v));
        }
        findCoveredChoice(sets, size, [&](const std::vector<int>& chosen, Mask where) {
            Mask subset = 0;
            for (int i : chosen) subset |= bitOf(at(values, i));
            // where is the union of the chosen values' places, as positions within the unit and
            // not as values; cellsAt turns them into board cells.
            const std::vector<int> cells = cellsAt(units, unit, static_cast<PlaceSet>(where));
            Step step{technique, facts(technique).tenths, {}, {}, {unit}, cells, {}, {}};
            // Since the group's values need these cells for themselves, the others go: if 2 and 5
            // have places just in cells with {2,5,7} and {2,5,8}, the cells lose 7 and 8.
            for (int c : cells)
                for (int v : valuesOf(at(p.candidates, c) & ~subset)) step.removals.push_back({c, v});
            if (step.removals.empty()) return false;
            for (int c : cells)
                for (int v : valuesOf(at(p.candidates, c) & subset)) step.proof.push_back({c, v});
            step.reason = "In " + unitName(units, unit) + " können " + valuesName(p, subset) + " nur in " +
                          cellsName(p, cells) + " stehen, also fallen dort alle anderen Kandidaten weg.";
            result = std::move(step);
            return true;
        });
    }
    return result;
}

}  // namespace

std::optional<Step> findNakedPair(const Position& p) { return nakedSubset(p, Technique::NakedPair, 2); }
std::optional<Step> findNakedTriple(const Position& p) { return nakedSubset(p, Technique::NakedTriple, 3); }
std::optional<Step> findNakedQuad(const Position& p) { return nakedSubset(p, Technique::NakedQuad, 4); }
std::optional<Step> findHiddenPair(const Position& p) { return hiddenSubset(p, Technique::HiddenPair, 2); }
std::optional<Step> findHiddenTriple(const Position& p) { return hiddenSubset(p, Technique::HiddenTriple, 3); }
std::optional<Step> findHiddenQuad(const Position& p) { return hiddenSubset(p, Technique::HiddenQuad, 4); }

}  // namespace rastrix::ladder

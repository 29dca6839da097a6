#include "solver/ladder/fish.hpp"

#include "solver/ladder/covered_sets.hpp"
#include "solver/ladder/places.hpp"
#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

// Rows as the base lines (their places are columns) and columns as the cover lines, or the
// other way round: line i of a direction is unit first + i, and place i of a line lies in line
// i of the other direction.
std::optional<Step> fishIn(const Position& p, const Places& places, Technique technique, int size, int v,
                           int baseFirst, int coverFirst) {
    const KindUnits& units = p.units();
    std::vector<int> lines;
    std::vector<Mask> sets;
    for (int i = 0; i < p.edge(); ++i) {
        const int n = countValues(places.of(baseFirst + i, v));
        if (n < 2 || n > size) continue;
        lines.push_back(i);
        sets.push_back(places.of(baseFirst + i, v));
    }
    std::optional<Step> result;
    findCoveredChoice(sets, size, [&](const std::vector<int>& chosen, Mask coverLines) {
        PlaceSet baseLines = 0;
        std::vector<int> base, cover, cells;
        for (int i : chosen) {
            baseLines |= PlaceSet{1} << at(lines, i);
            base.push_back(baseFirst + at(lines, i));
        }
        for (int i : valuesOf(coverLines)) cover.push_back(coverFirst + i);
        Step step{technique, facts(technique).tenths, {}, {}, {}, {}, {}, {}};
        for (int unit : cover)
            for (int c : cellsAt(units, unit, places.of(unit, v) & ~baseLines)) step.removals.push_back({c, v});
        if (step.removals.empty()) return false;
        for (int unit : base)
            for (int c : cellsAt(units, unit, places.of(unit, v))) {
                step.cells.push_back(c);
                step.proof.push_back({c, v});
            }
        step.units = base;
        step.units.insert(step.units.end(), cover.begin(), cover.end());
        step.reason = "In " + unitsName(units, base) + " kann die " + valueName(p, v) + " nur in " +
                      unitsName(units, cover) + " stehen, also fällt die " + valueName(p, v) + " in " +
                      unitsName(units, cover) + " außerhalb von " + unitsName(units, base) + " weg.";
        result = std::move(step);
        return true;
    });
    return result;
}

std::optional<Step> fish(const Position& p, Technique technique, int size) {
    const Places places(p);
    const int n = p.edge();
    for (int v = 0; v < n; ++v) {
        if (auto step = fishIn(p, places, technique, size, v, 0, n)) return step;  // rows, then columns
        if (auto step = fishIn(p, places, technique, size, v, n, 0)) return step;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> findXWing(const Position& p) { return fish(p, Technique::XWing, 2); }
std::optional<Step> findSwordfish(const Position& p) { return fish(p, Technique::Swordfish, 3); }
std::optional<Step> findJellyfish(const Position& p) { return fish(p, Technique::Jellyfish, 4); }

}  // namespace rastrix::ladder

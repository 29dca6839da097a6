#include "solver/ladder/fish.hpp"

#include <algorithm>

#include "solver/ladder/covered_sets.hpp"
#include "solver/ladder/places.hpp"
#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

// The proof of a fish: every place of the value in its base lines.
void proveByBase(Step& step, const KindUnits& units, const Places& places, const std::vector<int>& base, int v) {
    for (int unit : base)
        for (int c : cellsAt(units, unit, places.of(unit, v))) {
            step.cells.push_back(c);
            step.proof.push_back({c, v});
        }
}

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
        std::vector<int> base, cover;
        for (int i : chosen) {
            baseLines |= PlaceSet{1} << at(lines, i);
            base.push_back(baseFirst + at(lines, i));
        }
        for (int i : valuesOf(coverLines)) cover.push_back(coverFirst + i);
        Step step{technique, facts(technique).tenths, {}, {}, {}, {}, {}, {}};
        for (int unit : cover)
            for (int c : cellsAt(units, unit, places.of(unit, v) & ~baseLines)) step.removals.push_back({c, v});
        if (step.removals.empty()) return false;
        proveByBase(step, units, places, base, v);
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

// The lines of one direction in groups of the block edge: group g holds lines g * bw .. g * bw + bw - 1.
PlaceSet groupMask(int bw, int group) { return ((PlaceSet{1} << bw) - 1) << (group * bw); }

// The fewest places of the set outside one group.
int fewestOutsideAGroup(PlaceSet set, int bw) {
    int fewest = countValues(set);
    for (int g = 0; g < bw; ++g) fewest = std::min(fewest, countValues(set & ~groupMask(bw, g)));
    return fewest;
}

// The finned fish of the base lines (indices of one direction) with the cover lines `cover`: the
// fins are the base lines' places outside the cover; all must lie in one block. Nothing when there
// are none, they spread over blocks, or no cell of the cover lines outside the base in their block
// holds the value.
std::optional<Step> finnedFish(const Position& p, const Places& places, Technique technique, int v,
                               const std::vector<int>& baseLines, PlaceSet cover, int baseFirst, int coverFirst) {
    const KindUnits& units = p.units();
    std::vector<int> fins;
    PlaceSet baseSet = 0;
    for (int line : baseLines) {
        baseSet |= PlaceSet{1} << line;
        const std::vector<int> outside = cellsAt(units, baseFirst + line, places.of(baseFirst + line, v) & ~cover);
        fins.insert(fins.end(), outside.begin(), outside.end());
    }
    if (fins.empty()) return std::nullopt;
    const int block = units.blockUnit(fins.front());
    for (int fin : fins)
        if (units.blockUnit(fin) != block) return std::nullopt;
    std::vector<int> base, coverUnits;
    for (int line : baseLines) base.push_back(baseFirst + line);
    for (int line : valuesOf(cover)) coverUnits.push_back(coverFirst + line);
    Step step{technique, facts(technique).tenths, {}, {}, {}, {}, {}, {}};
    for (int unit : coverUnits)
        for (int c : cellsAt(units, unit, places.of(unit, v) & ~baseSet))
            if (units.blockUnit(c) == block) step.removals.push_back({c, v});
    if (step.removals.empty()) return std::nullopt;
    proveByBase(step, units, places, base, v);
    step.units = base;
    step.units.insert(step.units.end(), coverUnits.begin(), coverUnits.end());
    step.units.push_back(block);
    std::vector<int> removed;
    for (const CellValue& r : step.removals) removed.push_back(r.cell);
    const std::string value = valueName(p, v);
    step.reason = "In " + unitsName(units, base) + " kann die " + value + " nur in " + unitsName(units, coverUnits) +
                  " stehen oder in " + cellsName(p, fins) + " (der Flosse in " + unitName(units, block) +
                  "). Ob die Flosse die " + value + " trägt oder nicht: " + cellsName(p, removed) +
                  (removed.size() == 1 ? " liegt" : " liegen") + " in " + unitsName(units, coverUnits) +
                  " außerhalb von " + unitsName(units, base) + " und in " + unitName(units, block) +
                  ", also fällt die " + value + " dort weg.";
    return step;
}

std::optional<Step> finnedFishIn(const Position& p, const Places& places, Technique technique, int size, int v,
                                 int baseFirst, int coverFirst) {
    const int n = p.edge();
    const int bw = p.units().blockEdge();
    std::vector<int> lines;
    for (int i = 0; i < n; ++i) {
        const int k = countValues(places.of(baseFirst + i, v));
        if (k >= 1 && k <= size + bw) lines.push_back(i);
    }
    std::vector<int> chosen;
    std::optional<Step> result;
    const auto search = [&](const auto& self, std::size_t from, PlaceSet joined) -> bool {
        if (fewestOutsideAGroup(joined, bw) > size) return false;
        if (count(chosen) == size) {
            for (int g = 0; g < bw; ++g) {
                const PlaceSet outside = joined & ~groupMask(bw, g);
                const PlaceSet inside = joined & groupMask(bw, g);
                if (countValues(outside) > size) continue;
                // The cover lines: every place outside the group, and the rest from within it.
                for (PlaceSet extra = inside;; extra = (extra - 1) & inside) {
                    if (countValues(outside | extra) == size &&
                        (result = finnedFish(p, places, technique, v, chosen, outside | extra, baseFirst, coverFirst)))
                        return true;
                    if (extra == 0) break;
                }
            }
            return false;
        }
        for (std::size_t i = from; i < lines.size(); ++i) {
            chosen.push_back(at(lines, static_cast<int>(i)));
            if (self(self, i + 1, joined | places.of(baseFirst + chosen.back(), v))) return true;
            chosen.pop_back();
        }
        return false;
    };
    search(search, 0, 0);
    return result;
}

std::optional<Step> finned(const Position& p, Technique technique, int size) {
    const Places places(p);
    const int n = p.edge();
    for (int v = 0; v < n; ++v) {
        if (auto step = finnedFishIn(p, places, technique, size, v, 0, n)) return step;
        if (auto step = finnedFishIn(p, places, technique, size, v, n, 0)) return step;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> findFinnedXWing(const Position& p) { return finned(p, Technique::FinnedXWing, 2); }
std::optional<Step> findFinnedSwordfish(const Position& p) { return finned(p, Technique::FinnedSwordfish, 3); }
std::optional<Step> findFinnedJellyfish(const Position& p) { return finned(p, Technique::FinnedJellyfish, 4); }

std::optional<Step> findXWing(const Position& p) { return fish(p, Technique::XWing, 2); }
std::optional<Step> findSwordfish(const Position& p) { return fish(p, Technique::Swordfish, 3); }
std::optional<Step> findJellyfish(const Position& p) { return fish(p, Technique::Jellyfish, 4); }

}  // namespace rastrix::ladder

/*
 * Finds one elimination from a pair of almost locked sets. The search first lists the sets of
 * every unit up to a size limit, drops duplicates and notes for each value which cells of the set
 * hold it. It then tries the pairs that share at least two values and no cell, takes each shared
 * value as the restricted one, and looks for another shared value that can be removed elsewhere.
 * The first pair that removes something becomes the step, with its proof and German explanation; a
 * spent pair budget ends the search without one.
 */
#include "solver/ladder/als.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

// The largest set and the pairs of sets one search may try, by kind. Sets of up to four cells
// are what players look for on 9 x 9; larger boards have many more sets, so theirs stay smaller
// and the pairs are bounded to keep a hint within its time (bench/README.md).
struct AlsLimits {
    Kind kind;
    int cells;
    long pairs;
};
// The rows must stay in the numeric order of Kind, because findAlsXz indexes them with the kind. A
// cell limit above 8 would not fit the 8-bit masks in Als::places.
inline constexpr std::array<AlsLimits, 3> kAlsLimits = {{
    {Kind::Sudoku, 4, 2'000'000},
    {Kind::Tetradoku, 3, 2'000'000},
    {Kind::Pentadoku, 2, 2'000'000},
}};

// The places stay zero while sets are collected; almostLockedSets fills them once duplicates are
// gone, and holding and restrictedCommon depend on them.
struct Als {
    int unit;
    std::vector<int> cells;
    Mask values;
    std::array<std::uint8_t, 25> places{};  // by value: which of the cells hold it (bit i: cells[i])
};

// Depth-first choice of cells: each call records the current set if it qualifies, then extends it
// only with later entries of empty, so no combination comes up twice within a unit. A single cell
// with two candidates already counts as a set.
void collect(const Position& p, int unit, const std::vector<int>& empty, int from, std::vector<int>& chosen, Mask values,
             int maxCells, std::vector<Als>& found) {
    if (!chosen.empty() && countValues(values) == count(chosen) + 1) found.push_back({unit, chosen, values});
    if (count(chosen) == maxCells) return;
    for (int i = from; i < count(empty); ++i) {
        const Mask joined = values | at(p.candidates, at(empty, i));
        // The union of candidates only grows, so a branch past the limit cannot recover: with
        // maxCells 4, six values are too many for even a full set of four cells.
        if (countValues(joined) > maxCells + 1) continue;
        chosen.push_back(at(empty, i));
        collect(p, unit, empty, i + 1, chosen, joined, maxCells, found);
        chosen.pop_back();
    }
}

std::vector<Als> almostLockedSets(const Position& p, int maxCells) {
    const KindUnits& units = p.units();
    std::vector<Als> found;
    std::vector<int> chosen;
    for (int unit = 0; unit < units.unitCount(p.diagonal); ++unit) {
        std::vector<int> empty;
        for (int c : units.cells(unit))
            if (!p.filled(c)) empty.push_back(c);
        // All of a unit's empty cells hold exactly as many values as cells, never one more.
        collect(p, unit, empty, 0, chosen, 0, std::min(maxCells, count(empty) - 1), found);
    }
    // The same cells found through two units count once.
    std::sort(found.begin(), found.end(), [](const Als& a, const Als& b) { return a.cells < b.cells; });
    // Removing neighbours works only after the sort by cells. Duplicates have the same values and
    // differ just in unit, and either unit may survive.
    found.erase(std::unique(found.begin(), found.end(), [](const Als& a, const Als& b) { return a.cells == b.cells; }),
                found.end());
    // If cells[0] and cells[2] hold value v, places[v] becomes 1 | 4 = 5.
    for (Als& set : found)
        for (int i = 0; i < count(set.cells); ++i)
            for (int v : valuesOf(at(p.candidates, at(set.cells, i)))) at(set.places, v) |= static_cast<std::uint8_t>(1U << i);
    return found;
}

// Reads the place mask through valuesOf, whose results here are positions in set.cells, not
// values.
std::vector<int> holding(const Als& set, int value) {
    std::vector<int> cells;
    for (int i : valuesOf(static_cast<unsigned>(at(set.places, value)))) cells.push_back(at(set.cells, i));
    return cells;
}

// Every cell of a that holds value sees every cell of b that holds it.
bool restrictedCommon(const Position& p, const Als& a, const Als& b, int value) {
    // A value missing from either set would pass without a single test, so callers must pass one
    // that both sets contain.
    for (int i : valuesOf(static_cast<unsigned>(at(a.places, value))))
        for (int j : valuesOf(static_cast<unsigned>(at(b.places, value)))) {
            const int x = at(a.cells, i);
            const int y = at(b.cells, j);
            if (x == y || !p.units().sees(x, y, p.diagonal)) return false;
        }
    return true;
}

bool overlap(const Als& a, const Als& b) {
    for (int c : a.cells)
        if (std::find(b.cells.begin(), b.cells.end(), c) != b.cells.end()) return true;
    return false;
}

std::string setName(const Position& p, const Als& set) {
    std::string cells;
    for (int c : set.cells) cells += (cells.empty() ? "" : "; ") + cellName(p, c);
    return cells + " (Kandidaten " + valuesName(p, set.values) + ")";
}

// Expects x to be restricted and the sets disjoint. Example: a is one cell with {1, 2}, b two
// cells with {1, 2, 3}, x = 1. If a lacks 1 it is 2; if b lacks 1 its cells hold 2 and 3. Either
// way z = 2 stands in one of them.
std::optional<Step> xzStep(const Position& p, const Als& a, const Als& b, int x) {
    const KindUnits& units = p.units();
    for (int z : valuesOf(a.values & b.values & ~bitOf(x))) {
        std::vector<int> zCells = holding(a, z);
        const std::vector<int> zInB = holding(b, z);
        zCells.insert(zCells.end(), zInB.begin(), zInB.end());
        std::vector<CellValue> removals;
        std::string removed;
        // A target must see all the z cells, so the peers of the first one are enough to search.
        // The list is not empty, since z is a candidate of both sets.
        for (int t : units.peers(zCells.front(), p.diagonal)) {
            if (!holds(at(p.candidates, t), z) || std::find(zCells.begin(), zCells.end(), t) != zCells.end()) continue;
            bool seesAll = true;
            for (int c : zCells) seesAll = seesAll && units.sees(t, c, p.diagonal);
            if (!seesAll) continue;
            removals.push_back({t, z});
            removed += (removed.empty() ? "" : ", ") + cellName(p, t);
        }
        if (removals.empty()) continue;
        Step step{Technique::AlsXz, facts(Technique::AlsXz).tenths, {}, removals, {a.unit, b.unit}, {}, {}, {}};
        for (const Als* set : {&a, &b})
            for (int c : set->cells) {
                step.cells.push_back(c);
                // The proof takes every candidate of both sets, because the argument rests on
                // counting them against the cells.
                for (int v : valuesOf(at(p.candidates, c))) step.proof.push_back({c, v});
            }
        const std::string vx = valueName(p, x);
        const std::string vz = valueName(p, z);
        step.reason = "Die Zellen " + setName(p, a) + " in " + unitName(units, a.unit) + " und " + setName(p, b) + " in " +
                      unitName(units, b.unit) + " haben je einen Kandidaten mehr als Zellen. Jede " + vx +
                      " der einen sieht jede " + vx + " der anderen, also fehlt die " + vx +
                      " in einer von beiden, und die übrigen Kandidaten sind dort fest: die " + vz +
                      " steht in einer der beiden Gruppen. Wo alle ihre " + vz + " gesehen werden, fällt sie weg: " + removed + ".";
        return step;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> findAlsXz(const Position& p) {
    const AlsLimits& limits = at(kAlsLimits, static_cast<int>(p.kind));
    const std::vector<Als> sets = almostLockedSets(p, limits.cells);
    long pairs = limits.pairs;
    for (int i = 0; i < count(sets); ++i)
        for (int j = i + 1; j < count(sets); ++j) {
            const Als& a = at(sets, i);
            const Als& b = at(sets, j);
            const Mask common = a.values & b.values;
            if (countValues(common) < 2) continue;
            // Overlapping pairs use up budget too, while pairs with fewer than two common values
            // are free. Running out looks the same to the caller as finding nothing.
            if (--pairs <= 0) return std::nullopt;
            if (overlap(a, b)) continue;
            // Each common value gets a turn as x: with {2, 5} in common, x = 2 tries z = 5, and x
            // = 5 tries z = 2.
            for (int x : valuesOf(common)) {
                if (!restrictedCommon(p, a, b, x)) continue;
                if (auto step = xzStep(p, a, b, x)) return step;
            }
        }
    return std::nullopt;
}

}  // namespace rastrix::ladder

/*
 * Finds the next placement by looking for a unit with one empty cell, a value with one place in a
 * unit, or a cell with one candidate. Each search stops at its first hit and reports it through
 * placement without changing the position. They trust the candidates to be up to date: filled
 * cells have none, and a placed value is gone from its peers.
 */
#include "solver/ladder/singles.hpp"

#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

// The placed candidate is its own proof. A unit of -1 means that no single unit gives the reason,
// and the step's unit list stays empty.
Step placement(Technique technique, int cell, int value, int unit, std::string reason) {
    Step step{technique, facts(technique).tenths, {{cell, value}}, {}, {}, {cell}, {{cell, value}}, std::move(reason)};
    if (unit >= 0) step.units.push_back(unit);
    return step;
}

// The first value with one place left in a unit of the types asked for.
std::optional<Step> hiddenSingle(const Position& p, Technique technique, bool blocks) {
    const KindUnits& units = p.units();
    // The first pass separates values seen once from those seen again: cells with {1,3}, {3} and
    // {1,4} leave 4 as the single. If several values qualify, the lowest is taken. The second pass
    // is sure to find its cell, since the value was seen there.
    for (int unit = 0; unit < units.unitCount(p.diagonal); ++unit) {
        if ((units.type(unit) == UnitType::Block) != blocks) continue;
        Mask once = 0;
        Mask twice = 0;
        for (int c : units.cells(unit)) {
            twice |= once & at(p.candidates, c);
            once |= at(p.candidates, c);
        }
        const Mask single = once & ~twice;
        if (single == 0) continue;
        const int v = lowestValue(single);
        for (int c : units.cells(unit))
            if (holds(at(p.candidates, c), v))
                return placement(technique, c, v, unit,
                                 "In " + unitName(units, unit) + " kann die " + valueName(p, v) + " nur in " +
                                     cellName(p, c) + " stehen.");
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> findFullHouse(const Position& p) {
    const KindUnits& units = p.units();
    for (int unit = 0; unit < units.unitCount(p.diagonal); ++unit) {
        int empty = -1;
        int emptyCount = 0;
        for (int c : units.cells(unit))
            if (!p.filled(c)) {
                empty = c;
                ++emptyCount;
            }
        // The count is tested first because empty is still -1 in a full unit. The last cell can
        // also have no candidate, when a peer outside this unit holds the missing value; the unit
        // is then passed over.
        if (emptyCount != 1 || !isSingle(at(p.candidates, empty))) continue;
        const int v = lowestValue(at(p.candidates, empty));
        return placement(Technique::FullHouse, empty, v, unit,
                         "In " + unitName(units, unit) + " ist nur noch " + cellName(p, empty) +
                             " frei; dort fehlt die " + valueName(p, v) + ".");
    }
    return std::nullopt;
}

std::optional<Step> findHiddenSingleInBlock(const Position& p) { return hiddenSingle(p, Technique::HiddenSingleBlock, true); }

std::optional<Step> findHiddenSingleInLine(const Position& p) { return hiddenSingle(p, Technique::HiddenSingleLine, false); }

// Cells are read in index order, so the topmost and then leftmost such cell is reported.
std::optional<Step> findNakedSingle(const Position& p) {
    for (int c = 0; c < p.cellCount(); ++c)
        if (isSingle(at(p.candidates, c))) {
            const int v = lowestValue(at(p.candidates, c));
            return placement(Technique::NakedSingle, c, v, -1,
                             "In " + cellName(p, c) + " ist nur noch die " + valueName(p, v) + " möglich.");
        }
    return std::nullopt;
}

}  // namespace rastrix::ladder

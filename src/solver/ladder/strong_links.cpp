/*
 * Collects the strong links of one value and the cells that two given cells exclude together. Both
 * read the current candidates, so their results go stale once a candidate is removed.
 */
#include "solver/ladder/strong_links.hpp"

namespace rastrix::ladder {

std::vector<StrongLink> strongLinksOf(const Position& p, int value) {
    const KindUnits& units = p.units();
    std::vector<StrongLink> links;
    for (int unit = 0; unit < units.unitCount(p.diagonal); ++unit) {
        int first = -1;
        int second = -1;
        int places = 0;
        for (int c : units.cells(unit)) {
            if (!holds(at(p.candidates, c), value)) continue;
            (places == 0 ? first : second) = c;
            // A third place settles that this is no link, so the rest of the unit is not read.
            if (++places > 2) break;
        }
        if (places == 2) links.push_back({unit, std::min(first, second), std::max(first, second)});
    }
    return links;
}

// a needs no test of its own, as it is not among its own peers.
std::vector<int> cellsSeeingBoth(const Position& p, int value, int a, int b) {
    const KindUnits& units = p.units();
    std::vector<int> cells;
    for (int c : units.peers(a, p.diagonal))
        if (c != b && holds(at(p.candidates, c), value) && units.sees(c, b, p.diagonal)) cells.push_back(c);
    return cells;
}

}  // namespace rastrix::ladder

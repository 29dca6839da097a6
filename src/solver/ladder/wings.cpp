#include "solver/ladder/wings.hpp"

#include "solver/ladder/places.hpp"
#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

std::string cellWithCandidates(const Position& p, int cell) {
    return cellName(p, cell) + " (" + valuesName(p, at(p.candidates, cell)) + ")";
}

// The wing of the pivot and two pincers: z leaves the cells that see both pincers, and the pivot
// too when it holds z. Nothing when no such cell holds z.
std::optional<Step> wing(const Position& p, Technique technique, int pivot, int a, int b) {
    const Mask z = at(p.candidates, a) & at(p.candidates, b);
    if (!isSingle(z)) return std::nullopt;
    const int zValue = lowestValue(z);
    const bool pivotHoldsZ = (at(p.candidates, pivot) & z) != 0;
    Step step{technique, facts(technique).tenths, {}, {}, {}, {pivot, a, b}, {}, {}};
    for (int c : p.units().peers(a, p.diagonal)) {
        if (c == b || c == pivot || !holds(at(p.candidates, c), zValue) || !seeEachOther(p, c, b)) continue;
        if (pivotHoldsZ && !seeEachOther(p, c, pivot)) continue;
        step.removals.push_back({c, zValue});
    }
    if (step.removals.empty()) return std::nullopt;
    for (int c : {pivot, a, b})
        for (int v : valuesOf(at(p.candidates, c))) step.proof.push_back({c, v});
    const std::string zName = valueName(p, zValue);
    const std::string seers = pivotHoldsZ ? "alle drei" : "beide Flügel";
    step.reason = cellWithCandidates(p, pivot) + " sieht " + cellWithCandidates(p, a) + " und " +
                  cellWithCandidates(p, b) + ": welchen Wert " + cellName(p, pivot) + " auch annimmt, " +
                  (pivotHoldsZ ? "eine der drei Zellen" : "einer der beiden Flügel") + " wird zur " + zName +
                  ". Also fällt die " + zName + " in den Zellen weg, die " + seers + " sehen.";
    return step;
}

// Pivots with pivotValues candidates, and pincers among their peers with two candidates, both
// within the pivot's values plus one other (XY) or none (XYZ), that together cover the pivot.
std::optional<Step> wings(const Position& p, Technique technique, int pivotValues) {
    for (int pivot = 0; pivot < p.cellCount(); ++pivot) {
        const Mask pv = at(p.candidates, pivot);
        if (countValues(pv) != pivotValues) continue;
        std::vector<int> pincers;
        for (int c : p.units().peers(pivot, p.diagonal)) {
            const Mask cv = at(p.candidates, c);
            if (countValues(cv) != 2) continue;
            const int shared = countValues(cv & pv);
            if (pivotValues == 2 ? shared == 1 : shared == 2) pincers.push_back(c);
        }
        for (std::size_t i = 0; i < pincers.size(); ++i)
            for (std::size_t j = i + 1; j < pincers.size(); ++j) {
                const Mask a = at(p.candidates, pincers[i]);
                const Mask b = at(p.candidates, pincers[j]);
                if (a == b || ((a | b) & pv) != pv) continue;
                if (pivotValues == 2 && ((a & b) & pv) != 0) continue;
                if (auto step = wing(p, technique, pivot, pincers[i], pincers[j])) return step;
            }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> findXYWing(const Position& p) { return wings(p, Technique::XYWing, 2); }
std::optional<Step> findXYZWing(const Position& p) { return wings(p, Technique::XYZWing, 3); }

}  // namespace rastrix::ladder

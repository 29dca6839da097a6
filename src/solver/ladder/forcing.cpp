#include "solver/ladder/forcing.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "solver/ladder/propagation.hpp"
#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

// The propagation runs one search of a forcing technique may make, by kind. A net search over
// every candidate of a hard 9 x 9 position needs about 10,000 runs (250 candidates, then two
// runs for each of some 20 two-candidate cells); larger boards have more candidates and
// longer runs, so their searches stop earlier to keep a hint within its time.
struct Budget {
    Kind kind;
    int runs;
};
inline constexpr std::array<Budget, 3> kRunBudget = {{
    {Kind::Sudoku, 20000},
    {Kind::Tetradoku, 6000},
    {Kind::Pentadoku, 3000},
}};

// The runs a search may still make: the kind's budget, or none once *cancel is true.
class RunBudget {
public:
    RunBudget(Kind kind, const std::atomic<bool>* cancel)
        : left_(at(kRunBudget, static_cast<int>(kind)).runs), cancel_(cancel) {}
    void spend(int runs = 1) { left_ -= runs; }
    bool spent() const { return left_ <= 0 || (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)); }

private:
    int left_;
    const std::atomic<bool>* cancel_;
};

// The longest chain a reason spells out in full; longer ones show their start and end.
constexpr int kLongestSpelledChain = 10;

// The cells with candidates, fewest candidates first: small cases are the easy ones to follow.
std::vector<int> cellsByCandidates(const Position& p) {
    std::vector<int> cells;
    for (int c = 0; c < p.cellCount(); ++c)
        if (!p.filled(c)) cells.push_back(c);
    std::stable_sort(cells.begin(), cells.end(), [&](int a, int b) {
        return countValues(at(p.candidates, a)) < countValues(at(p.candidates, b));
    });
    return cells;
}

// The placements of a run up to index `last`, as "7 in Zeile 2, Spalte 3 → 4 in …".
std::string chainText(const Position& p, const std::vector<CellValue>& placed, int first, int last) {
    std::string text;
    const int shown = last - first + 1;
    for (int i = first; i <= last; ++i) {
        if (shown > kLongestSpelledChain && i == first + 4) {
            text += " → …";
            i = last - 4;
        }
        text += (i == first ? "" : " → ") + candidateName(p, at(placed, i));
    }
    return text;
}

// " folgt 4 in … → 7 in …" for the placements first .. last after an assumption, or `none` when
// the assumption alone does it.
std::string consequences(const Position& p, const std::vector<CellValue>& placed, int first, int last,
                         const std::string& none = " unmittelbar") {
    return last < first ? none : " folgt " + chainText(p, placed, first, last);
}

// The index of the run's placement that removes value from cell (the value placed in a peer,
// or another value placed in the cell), or the last one when an intersection removed it.
int removedBy(const Position& p, const Propagation& run, CellValue removal) {
    const auto& placed = run.placed();
    for (int i = 0; i < count(placed); ++i) {
        const CellValue& q = at(placed, i);
        if (q.cell == removal.cell || (q.value == removal.value && p.units().sees(q.cell, removal.cell, p.diagonal)))
            return i;
    }
    return count(placed) - 1;
}

struct Conclusions {
    std::vector<CellValue> placements;
    std::vector<CellValue> removals;
    bool empty() const { return placements.empty() && removals.empty(); }
};

// What every run (none broken) leads to: the values all of them place, or else the candidates
// all of them remove.
Conclusions commonConclusions(const Position& p, const std::vector<Propagation>& runs, int runCount) {
    Conclusions found;
    for (int d = 0; d < p.cellCount(); ++d) {
        if (p.filled(d)) continue;
        const int w = at(runs, 0).valueAt(d);
        bool samePlacement = w >= 0;
        Mask removed = at(p.candidates, d);
        for (int r = 0; r < runCount; ++r) {
            const Propagation& run = at(runs, r);
            samePlacement = samePlacement && run.valueAt(d) == w;
            const Mask kept = run.candidatesAt(d) | (run.valueAt(d) >= 0 ? bitOf(run.valueAt(d)) : 0);
            removed &= ~kept;
        }
        if (samePlacement) found.placements.push_back({d, w});
        else
            for (int v : valuesOf(removed)) found.removals.push_back({d, v});
    }
    if (!found.placements.empty()) found.removals.clear();
    return found;
}

// How far a run must be told to show the conclusions.
int neededLength(const Position& p, const Propagation& run, const Conclusions& conclusions) {
    int last = 0;
    for (const CellValue& q : conclusions.placements) last = std::max(last, run.placedAt(q.cell));
    for (const CellValue& r : conclusions.removals) last = std::max(last, removedBy(p, run, r));
    return last;
}

std::string conclusionText(const Position& p, const Conclusions& conclusions) {
    std::string text;
    for (const CellValue& q : conclusions.placements) text += (text.empty() ? "" : ", ") + candidateName(p, q);
    if (!conclusions.placements.empty()) return "steht in jedem Fall " + text + ".";
    for (const CellValue& r : conclusions.removals) text += (text.empty() ? "" : ", ") + candidateName(p, r);
    return "fällt in jedem Fall weg: " + text + ".";
}

std::string contradictionText(const Position& p, const Contradiction& broken) {
    if (broken.cell >= 0) return "bleibt in " + cellName(p, broken.cell) + " kein Kandidat";
    return "hat die " + valueName(p, broken.value) + " in " + unitName(p.units(), broken.unit) + " keinen Platz mehr";
}

// The step of a forcing chain whose cases are the runs, told one by one.
Step forcingStep(const Position& p, Technique technique, const std::vector<Propagation>& runs, int runCount,
                 const Conclusions& conclusions, std::string cases, int unit) {
    Step step{technique, facts(technique).tenths, conclusions.placements, conclusions.removals, {}, {}, {}, std::move(cases)};
    if (unit >= 0) step.units.push_back(unit);
    for (int r = 0; r < runCount; ++r) {
        const Propagation& run = at(runs, r);
        const CellValue assumed = run.placed().front();
        step.cells.push_back(assumed.cell);
        step.proof.push_back(assumed);
        step.reason += " Mit " + candidateName(p, assumed) + consequences(p, run.placed(), 1, neededLength(p, run, conclusions)) + ".";
    }
    step.reason += " Also " + conclusionText(p, conclusions);
    return step;
}

// Runs the cases; a step when none breaks and they agree on something.
std::optional<Step> agreeingCases(const Position& p, std::vector<Propagation>& runs, const std::vector<CellValue>& cases,
                                  Technique technique, std::string intro, int unit, RunBudget& budget) {
    while (count(runs) < count(cases)) runs.emplace_back(p);
    for (int i = 0; i < count(cases); ++i) {
        budget.spend();
        if (!at(runs, i).assume(at(cases, i).cell, at(cases, i).value)) return std::nullopt;
    }
    const Conclusions conclusions = commonConclusions(p, runs, count(cases));
    if (conclusions.empty()) return std::nullopt;
    return forcingStep(p, technique, runs, count(cases), conclusions, std::move(intro), unit);
}

// A net's number grows from 7.6 by a tenth for every five placements it tells, up to 8.5.
int netTenths(int placementsTold) { return std::min(facts(Technique::ForcingNet).tenths + placementsTold / 5, 85); }

}  // namespace

std::optional<Step> findCellForcingChain(const Position& p, const std::atomic<bool>* cancel) {
    RunBudget budget(p.kind, cancel);
    std::vector<Propagation> runs;
    std::vector<CellValue> cases;
    for (int c : cellsByCandidates(p)) {
        if (budget.spent()) break;
        cases.clear();
        for (int v : valuesOf(at(p.candidates, c))) cases.push_back({c, v});
        if (auto step = agreeingCases(p, runs, cases, Technique::CellForcingChain,
                                      "In " + cellName(p, c) + " steht eine von " + valuesName(p, at(p.candidates, c)) + ".",
                                      -1, budget))
            return step;
    }
    return std::nullopt;
}

std::optional<Step> findContradictionChain(const Position& p, const std::atomic<bool>* cancel) {
    RunBudget budget(p.kind, cancel);
    Propagation run(p);
    std::optional<Step> shortest;
    int shortestLength = 0;
    for (int c : cellsByCandidates(p))
        for (int v : valuesOf(at(p.candidates, c))) {
            if (budget.spent()) return shortest;
            budget.spend();
            if (run.assume(c, v)) continue;
            const int length = count(run.placed());
            if (shortest && length >= shortestLength) continue;
            shortestLength = length;
            shortest = Step{Technique::ContradictionChain, facts(Technique::ContradictionChain).tenths, {}, {{c, v}}, {}, {c}, {{c, v}},
                            "Angenommen, die " + valueName(p, v) + " steht in " + cellName(p, c) + ":" +
                                (length > 1 ? " daraus" + consequences(p, run.placed(), 1, length - 1) + ", und" : "") + " dann " +
                                contradictionText(p, run.contradiction()) + ". Also fällt " + candidateName(p, {c, v}) +
                                " weg."};
            if (length <= 3) return shortest;
        }
    return shortest;
}

std::optional<Step> findUnitForcingChain(const Position& p, const std::atomic<bool>* cancel) {
    RunBudget budget(p.kind, cancel);
    const KindUnits& units = p.units();
    std::vector<Propagation> runs;
    std::vector<CellValue> cases;
    for (int places = 2; places <= p.edge(); ++places)
        for (int unit = 0; unit < units.unitCount(p.diagonal); ++unit)
            for (int v = 0; v < p.edge(); ++v) {
                if (budget.spent()) return std::nullopt;
                cases.clear();
                for (int c : units.cells(unit))
                    if (holds(at(p.candidates, c), v)) cases.push_back({c, v});
                if (count(cases) != places) continue;
                if (auto step = agreeingCases(p, runs, cases, Technique::UnitForcingChain,
                                              "In " + unitName(units, unit) + " steht die " + valueName(p, v) + " an einer von " +
                                                  std::to_string(places) + " Stellen.",
                                              unit, budget))
                    return step;
            }
    return std::nullopt;
}

std::optional<Step> findForcingNet(const Position& p, const std::atomic<bool>* cancel) {
    RunBudget budget(p.kind, cancel);
    Propagation first(p);
    Propagation left(p);
    Propagation right(p);
    for (int c : cellsByCandidates(p))
        for (int v : valuesOf(at(p.candidates, c))) {
            if (budget.spent()) return std::nullopt;
            budget.spend();
            if (!first.assume(c, v)) continue;  // a contradiction chain, not a net
            for (int d = 0; d < p.cellCount(); ++d) {
                const Mask pair = first.candidatesAt(d);
                if (first.valueAt(d) >= 0 || countValues(pair) != 2) continue;
                budget.spend(2);
                const int x = lowestValue(pair);
                const int y = highestValue(pair);
                if (left.assumeAfter(first, d, x) || right.assumeAfter(first, d, y)) continue;
                const int assumed = count(first.placed());
                const auto caseText = [&](const Propagation& run) {
                    return candidateName(p, at(run.placed(), assumed)) + consequences(p, run.placed(), assumed + 1, count(run.placed()) - 1, "") +
                           ", und dann " + contradictionText(p, run.contradiction());
                };
                const int told = count(left.placed()) + count(right.placed()) - assumed;
                return Step{Technique::ForcingNet, netTenths(told), {}, {{c, v}}, {}, {c, d}, {{c, v}, {d, x}, {d, y}},
                            "Angenommen, die " + valueName(p, v) + " steht in " + cellName(p, c) + ":" +
                                (assumed > 1 ? " daraus" + consequences(p, first.placed(), 1, assumed - 1) + ", und" : "") +
                                " dann bleiben in " + cellName(p, d) +
                                " nur " + valuesName(p, pair) + ". Mit " + caseText(left) + "; mit " + caseText(right) +
                                ". Also fällt " + candidateName(p, {c, v}) + " weg."};
            }
            if (budget.spent()) return std::nullopt;
        }
    return std::nullopt;
}

}  // namespace rastrix::ladder

#include "generator/grade_check.hpp"

#include <algorithm>
#include <climits>

namespace rastrix {

namespace {

// The lowest number of a technique above the grade: a step of the grade with this number or more
// is only the path's step when no harder technique comes before it.
int lowestAbove(ladder::Grade grade) {
    int lowest = INT_MAX;
    for (const ladder::TechniqueFacts& t : ladder::kTechniques)
        if (t.grade > grade && t.grade != ladder::Grade::SearchOnly) lowest = std::min(lowest, t.tenths);
    return lowest;
}

}  // namespace

GradeCheck::GradeCheck(Kind kind, bool diagonal, ladder::Grade grade)
    : kind_(kind),
      diagonal_(diagonal),
      grade_(grade),
      intersections_(grade >= ladder::Grade::Medium),
      lastSwept_(intersections_ ? ladder::Technique::Claiming : ladder::Technique::NakedSingle),
      lowestAbove_(lowestAbove(grade)) {}

// A value that would come back at once as a single goes without a look at the path: the puzzle
// reaches the same position after its singles as with the value given.
bool GradeCheck::keepsGrade(const std::vector<int>& values, int cell, int value) const {
    return comesBackAsSingle(values, cell, value) || withinGrade(values);
}

bool GradeCheck::withinGrade(const std::vector<int>& values) const {
    ladder::Position position = ladder::positionOf(kind_, diagonal_, values);
    position.oneCompletion = true;
    const std::optional<bool> restsOnUniqueness = pathWithinGrade(position);
    if (!restsOnUniqueness) return false;
    if (!*restsOnUniqueness) return true;
    position = ladder::positionOf(kind_, diagonal_, values);
    return pathWithinGrade(position).has_value();
}

// Whether the empty cell would take the value at once: as the one value its peers leave it, or
// as the one place left for the value in one of its units.
bool GradeCheck::comesBackAsSingle(const std::vector<int>& values, int cell, int value) const {
    const KindUnits& units = KindUnits::of(kind_);
    Mask taken = 0;
    for (int peer : units.peers(cell, diagonal_))
        if (at(values, peer) >= 0) taken |= bitOf(at(values, peer));
    if (countValues(fullMask(facts(kind_).edge - 1) & ~taken) == 1) return true;
    for (int unit : units.unitsOf(cell, diagonal_)) {
        bool elsewhere = false;
        for (int c : units.cells(unit))
            if (c != cell && at(values, c) < 0 && couldTake(values, c, value)) {
                elsewhere = true;
                break;
            }
        if (!elsewhere) return true;
    }
    return false;
}

// Whether none of the empty cell's peers holds the value.
bool GradeCheck::couldTake(const std::vector<int>& values, int cell, int value) const {
    for (int peer : KindUnits::of(kind_).peers(cell, diagonal_))
        if (at(values, peer) == value) return false;
    return true;
}

// Whether the easiest path fills the board with no technique above the grade (stopping at the
// first one), and if so whether it took a uniqueness technique. The sweeps take the singles and
// intersections; the ladder the steps beyond them.
std::optional<bool> GradeCheck::pathWithinGrade(ladder::Position& position) const {
    bool restsOnUniqueness = false;
    for (ladder::takeEasySteps(position, intersections_); position.emptyCells() != 0;
         ladder::takeEasySteps(position, intersections_)) {
        const std::optional<ladder::Step> step = ladder::easiestStep(position, grade_, lastSwept_);
        if (!step) return std::nullopt;
        if (step->tenths >= lowestAbove_) {
            const std::optional<ladder::Step> first = ladder::easiestStep(position, ladder::Grade::SearchOnly, lastSwept_);
            if (!first || ladder::facts(first->technique).grade > grade_) return std::nullopt;
        }
        restsOnUniqueness = restsOnUniqueness || ladder::restsOnUniqueness(step->technique);
        ladder::apply(position, *step);
    }
    if (position.broken()) return std::nullopt;
    return restsOnUniqueness;
}

}  // namespace rastrix

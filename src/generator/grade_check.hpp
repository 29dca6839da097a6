#pragma once
// The check the graded generator makes after each removal of a given: whether the puzzle still
// has a path of easiest steps on the ladder that fills the board with no technique above the
// grade asked for, as its rating will walk it.
//
// The path stops at the first technique above the grade, also one that comes before the grade's
// own because its number is lower (fish before the hidden quad). It may take the uniqueness
// techniques, as the rating will; when it does, the path without them must fill the board as
// well, which shows that the puzzle has one completion.

#include <optional>
#include <vector>

#include "solver/ladder.hpp"

namespace rastrix {

class GradeCheck {
public:
    GradeCheck(Kind kind, bool diagonal, ladder::Grade grade);

    // values: cell y * N + x, -1 for empty. Whether the puzzle, which was within the grade with
    // `value` at `cell`, stays within it with that cell empty.
    bool keepsGrade(const std::vector<int>& values, int cell, int value) const;
    // Whether the puzzle is within the grade.
    bool withinGrade(const std::vector<int>& values) const;

private:
    bool comesBackAsSingle(const std::vector<int>& values, int cell, int value) const;
    bool couldTake(const std::vector<int>& values, int cell, int value) const;
    std::optional<bool> pathWithinGrade(ladder::Position& position) const;

    Kind kind_;
    bool diagonal_;
    ladder::Grade grade_;
    bool intersections_;          // the grade allows pointing and claiming
    ladder::Technique lastSwept_; // the last technique that the sweeps take
    int lowestAbove_;             // the lowest number of a technique above the grade
};

}  // namespace rastrix

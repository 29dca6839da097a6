#include "generator/grade_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/puzzle_rating.hpp"
#include "files/puzzle_format.hpp"
#include "solver/ladder/ladder_samples.hpp"

namespace rastrix {
namespace {

using ladder::test::kQqwingEasy;
using ladder::test::kQqwingExpert;
using ladder::test::kQqwingIntermediate;
using ladder::test::kQqwingSimple;

// A schwer puzzle that the ladder, held to the techniques of mittel, fills: its rating's path
// takes an X-Wing before the hidden pair that would do within mittel.
constexpr std::string_view kHardBeforeMedium =
    "|67|5|1|||5||||9|72||||3||4||54||2|||||5||48||||6|1||||||1|||2||24|||5||||||||3|9";

Board sudokuOf(std::string_view line) {
    Board board;
    board.ClrArray(Kind::Sudoku);
    EXPECT_TRUE(placePuzzleLine(board, line)) << line;
    return board;
}

std::vector<int> valuesOf(const Board& board) {
    const ladder::Position position = ladder::positionOf(board);
    return {position.value.begin(), position.value.end()};
}

bool restsOnUniqueness(const ladder::SolvingPath& path) {
    return std::any_of(path.steps.begin(), path.steps.end(),
                       [](const ladder::Step& step) { return ladder::restsOnUniqueness(step.technique); });
}

// The check says "within the grade" exactly when the puzzle's rating is at most the grade, on
// puzzles of every grade. (A path that rests on uniqueness may be refused when the path without
// it goes beyond the grade: there, only a puzzle within the rating's grade may pass.)
TEST(GradeCheck, AgreesWithTheRatingOnEveryGrade) {
    std::vector<std::string_view> puzzles{kHardBeforeMedium};
    for (std::string_view line : kQqwingSimple) puzzles.push_back(line);
    for (std::string_view line : kQqwingEasy) puzzles.push_back(line);
    for (std::string_view line : kQqwingIntermediate) puzzles.push_back(line);
    for (std::string_view line : kQqwingExpert) puzzles.push_back(line);
    for (std::string_view line : puzzles) {
        const Board board = sudokuOf(line);
        const std::optional<ladder::SolvingPath> path = puzzlePath(board);
        ASSERT_TRUE(path);
        const ladder::LadderRating rating = ladder::ratingOf(*path);
        for (const ladder::GradeFacts& g : ladder::kGrades) {
            if (g.grade == ladder::Grade::SearchOnly) continue;
            const bool within = GradeCheck(Kind::Sudoku, false, g.grade).withinGrade(valuesOf(board));
            if (restsOnUniqueness(*path)) {
                if (within) {
                    EXPECT_LE(rating.grade, g.grade) << line << " " << g.name;
                }
            } else {
                EXPECT_EQ(within, rating.grade <= g.grade) << line << " " << g.name;
            }
        }
    }
}

TEST(GradeCheck, RefusesAPuzzleWhoseRatingTakesAHarderTechniqueFirst) {
    const Board board = sudokuOf(kHardBeforeMedium);
    ASSERT_TRUE(ladder::solvingPath(ladder::positionOf(board), ladder::Grade::Medium).solved);
    ASSERT_EQ(puzzleRating(board).grade, ladder::Grade::Hard);
    EXPECT_FALSE(GradeCheck(Kind::Sudoku, false, ladder::Grade::Medium).withinGrade(valuesOf(board)));
    EXPECT_TRUE(GradeCheck(Kind::Sudoku, false, ladder::Grade::Hard).withinGrade(valuesOf(board)));
}

// Taking away a value that comes back as a single keeps the grade without a look at the path;
// the answer agrees with the full path's for every given of a leicht puzzle with a third of its
// empty cells filled in.
TEST(GradeCheck, KeepsTheGradeExactlyWhenThePathSaysSo) {
    const Board board = sudokuOf(kQqwingSimple.front());
    const std::optional<ladder::SolvingPath> path = puzzlePath(board);
    ASSERT_TRUE(path && path->solved);
    ladder::Position solved = ladder::positionOf(board);
    for (const ladder::Step& step : path->steps) ladder::apply(solved, step);
    std::vector<int> values = valuesOf(board);
    for (int cell = 0; cell < 81; cell += 3)
        if (at(values, cell) < 0) at(values, cell) = at(solved.value, cell);

    const GradeCheck check(Kind::Sudoku, false, ladder::Grade::Easy);
    ASSERT_TRUE(check.withinGrade(values));
    int removable = 0;
    int refused = 0;
    for (int cell = 0; cell < 81; ++cell) {
        const int value = at(values, cell);
        if (value < 0) continue;
        at(values, cell) = -1;
        const bool within = check.withinGrade(values);
        EXPECT_EQ(check.keepsGrade(values, cell, value), within) << cell;
        (within ? removable : refused) += 1;
        at(values, cell) = value;
    }
    EXPECT_GT(removable, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace rastrix

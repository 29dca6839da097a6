#include <gtest/gtest.h>

#include <atomic>

#include "app/puzzle_rating.hpp"
#include "files/puzzle_format.hpp"
#include "generator/graded_generator.hpp"
#include "solver/completion_counter.hpp"

namespace rastrix {
namespace {

int completionsOf(const Board& board) {
    CompletionCounter counter;
    counter.load(board);
    return counter.count({.limit = 2}).completions;
}

int givensOf(const Board& board) {
    int givens = 0;
    for (int y = 0; y < board.size(); ++y)
        for (int x = 0; x < board.size(); ++x) givens += board.isFilled(x, y) ? 1 : 0;
    return givens;
}

struct GradedCase {
    Kind kind;
    bool diagonal;
};

class GradedGenerator : public testing::TestWithParam<GradedCase> {};

// A leicht puzzle of every kind, with and without the diagonal rule: one completion, the grade
// asked for (also when rated afresh), the rule kept, and the same puzzle again for the same seed.
TEST_P(GradedGenerator, FindsAnEasyPuzzleWithOneCompletionAndRepeatsItsSeed) {
    const GradedCase c = GetParam();
    const GradedRequest request{c.kind, c.diagonal, ladder::Grade::Easy, 7};
    const GradedResult result = generateGraded(request);
    ASSERT_TRUE(result.puzzle);
    const Board& puzzle = *result.puzzle;
    EXPECT_EQ(puzzle.kind(), c.kind);
    EXPECT_EQ(puzzle.Diagonale, c.diagonal);
    EXPECT_EQ(completionsOf(puzzle), 1);
    EXPECT_EQ(result.rating.grade, ladder::Grade::Easy);
    EXPECT_EQ(puzzleRating(puzzle).grade, ladder::Grade::Easy);
    EXPECT_EQ(puzzleRating(puzzle).tenths, result.rating.tenths);
    // Givens were taken away: far fewer than half the cells stay.
    EXPECT_LT(givensOf(puzzle), puzzle.size() * puzzle.size() / 2);

    const GradedResult again = generateGraded(request);
    ASSERT_TRUE(again.puzzle);
    EXPECT_EQ(solutionLine(*again.puzzle), solutionLine(puzzle));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GradedGenerator,
                         testing::Values(GradedCase{Kind::Sudoku, false}, GradedCase{Kind::Sudoku, true},
                                         GradedCase{Kind::Tetradoku, false}, GradedCase{Kind::Tetradoku, true}));

struct GradeCase {
    Kind kind;
    bool diagonal;
    ladder::Grade grade;
};

class GradedLevels : public testing::TestWithParam<GradeCase> {};

// Beyond leicht the rating's path may take a harder technique before one of the grade (an X-Wing
// before a hidden pair, a unique rectangle before a naked quad): the puzzle found still rates
// exactly the grade asked for, afresh too, and has one completion.
TEST_P(GradedLevels, FindsAPuzzleOfTheGradeWithOneCompletion) {
    const GradeCase c = GetParam();
    const GradedResult result = generateGraded({c.kind, c.diagonal, c.grade, 2});
    ASSERT_TRUE(result.puzzle);
    EXPECT_EQ(completionsOf(*result.puzzle), 1);
    EXPECT_EQ(result.rating.grade, c.grade);
    const ladder::LadderRating afresh = puzzleRating(*result.puzzle);
    EXPECT_EQ(afresh.grade, c.grade);
    EXPECT_EQ(afresh.tenths, result.rating.tenths);
}

INSTANTIATE_TEST_SUITE_P(Grades, GradedLevels,
                         testing::Values(GradeCase{Kind::Sudoku, false, ladder::Grade::Medium},
                                         GradeCase{Kind::Sudoku, false, ladder::Grade::Hard},
                                         GradeCase{Kind::Sudoku, true, ladder::Grade::Hard},
                                         GradeCase{Kind::Sudoku, false, ladder::Grade::VeryHard},
                                         GradeCase{Kind::Tetradoku, false, ladder::Grade::Medium},
                                         GradeCase{Kind::Pentadoku, false, ladder::Grade::Medium}));

TEST(GradedGeneratorLimits, StopsAtTheTimeLimitOrACancelWithoutAPuzzle) {
    GradedRequest request{Kind::Sudoku, false, ladder::Grade::Extreme, 1};
    request.timeLimit = std::chrono::milliseconds(0);
    GradedResult result = generateGraded(request);
    EXPECT_FALSE(result.puzzle);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.attempts, 0);

    std::atomic<bool> cancel{true};
    request.timeLimit = kGradedSearchLimit;
    result = generateGraded(request, &cancel);
    EXPECT_FALSE(result.puzzle);
    EXPECT_TRUE(result.cancelled);
}

TEST(GradedGeneratorLimits, ReportsEachAttempt) {
    int reported = 0;
    const GradedResult result =
        generateGraded({Kind::Sudoku, false, ladder::Grade::Easy, 3}, nullptr, [&](int attempts) { reported = attempts; });
    ASSERT_TRUE(result.puzzle);
    EXPECT_EQ(reported, result.attempts);
    EXPECT_GE(result.attempts, 1);
}

}  // namespace
}  // namespace rastrix

#include "generator/easy_steps.hpp"

#include <gtest/gtest.h>

#include "generator/graded_generator.hpp"

namespace rastrix {
namespace {

// The position the ladder reaches from the puzzle by its easiest steps while they are singles
// (and, with intersections, pointing or claiming), one at a time.
ladder::Position ladderEasySteps(ladder::Position position, bool intersections) {
    const ladder::Technique last = intersections ? ladder::Technique::Claiming : ladder::Technique::NakedSingle;
    while (std::optional<ladder::Step> step = ladder::easiestStep(position)) {
        if (step->technique > last) break;
        ladder::apply(position, *step);
    }
    return position;
}

struct EasyStepsCase {
    Kind kind;
    bool diagonal;
    ladder::Grade grade;  // of the puzzle the sweeps start from
    bool intersections;
};

class EasySteps : public testing::TestWithParam<EasyStepsCase> {};

// The sweeps reach exactly the values and candidates of the ladder's own steps: a sweep that
// placed a value too early or missed a locked value would set the generator's paths apart from
// the rating's.
TEST_P(EasySteps, ReachTheLaddersPositionAfterItsEasiestSteps) {
    const EasyStepsCase c = GetParam();
    const GradedResult generated = generateGraded({c.kind, c.diagonal, c.grade, 11});
    ASSERT_TRUE(generated.puzzle);
    const ladder::Position puzzle = ladder::positionOf(*generated.puzzle);
    const ladder::Position expected = ladderEasySteps(puzzle, c.intersections);
    ASSERT_GT(expected.emptyCells(), 0) << "the puzzle needs more than these steps";
    ASSERT_LT(expected.emptyCells(), puzzle.emptyCells());

    ladder::Position swept = puzzle;
    takeEasySteps(swept, c.intersections);
    EXPECT_EQ(swept.value, expected.value);
    EXPECT_EQ(swept.candidates, expected.candidates);
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, EasySteps,
    testing::Values(EasyStepsCase{Kind::Sudoku, false, ladder::Grade::Medium, false},
                    EasyStepsCase{Kind::Sudoku, false, ladder::Grade::Hard, true},
                    EasyStepsCase{Kind::Sudoku, true, ladder::Grade::Hard, true},
                    EasyStepsCase{Kind::Tetradoku, false, ladder::Grade::Medium, false},
                    EasyStepsCase{Kind::Tetradoku, false, ladder::Grade::Hard, true},
                    EasyStepsCase{Kind::Tetradoku, true, ladder::Grade::Medium, true}));

// A broken position stops the sweeps and stays broken for the ladder: row 1 holds 1 .. 8 and the
// 9 its free cell needs stands in that cell's column.
TEST(EasyStepsOnBrokenPositions, StopWithThePositionBroken) {
    std::vector<int> values(81, -1);
    for (int x = 0; x < 8; ++x) values[static_cast<std::size_t>(x)] = x;  // row 1: 1 .. 8, one cell free
    values[9 * 1 + 8] = 8;                                                  // the 9 that the free cell needs, in its column
    ladder::Position position = ladder::positionOf(Kind::Sudoku, false, values);
    takeEasySteps(position, true);
    EXPECT_TRUE(position.broken());
    EXPECT_FALSE(ladder::easiestStep(position));
}

}  // namespace
}  // namespace rastrix

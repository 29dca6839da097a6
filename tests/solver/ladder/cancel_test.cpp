#include <gtest/gtest.h>

#include <atomic>

#include "solver/ladder.hpp"
#include "solver/ladder/ladder_samples.hpp"
#include "support/board_fixtures.hpp"

namespace rastrix::ladder {
namespace {

// A top95 puzzle whose path needs forcing chains: a set flag stops it before its first step
// and marks it cancelled, so that no one takes its few steps for a rating; a flag that stays
// clear changes nothing.
TEST(LadderCancel, ASetFlagStopsThePathOfAHardBoard) {
    const std::optional<Position> start = puzzlePosition(rastrix::test::boardFrom(facts(Kind::Sudoku).name, test::kTop95[2]));
    ASSERT_TRUE(start);
    const SolvingPath whole = solvingPath(*start);
    ASSERT_TRUE(whole.solved);
    ASSERT_FALSE(whole.cancelled);
    ASSERT_EQ(ratingOf(whole).grade, Grade::Extreme);

    std::atomic<bool> cancel{true};
    const SolvingPath stopped = solvingPath(*start, Grade::SearchOnly, &cancel);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.solved);
    EXPECT_TRUE(stopped.steps.empty());
    EXPECT_FALSE(easiestStep(*start, Grade::SearchOnly, std::nullopt, &cancel));

    cancel = false;
    const SolvingPath clear = solvingPath(*start, Grade::SearchOnly, &cancel);
    EXPECT_FALSE(clear.cancelled);
    EXPECT_TRUE(clear.solved);
    ASSERT_EQ(clear.steps.size(), whole.steps.size());
    for (std::size_t i = 0; i < whole.steps.size(); ++i) EXPECT_EQ(clear.steps[i].reason, whole.steps[i].reason) << i;
}

// A path that ends on its own is not cancelled, even when the flag is set afterwards: a full
// board is solved.
TEST(LadderCancel, AFullBoardIsSolvedWhateverTheFlag) {
    Position full = *puzzlePosition(rastrix::test::boardFrom(facts(Kind::Sudoku).name, test::kTop95[2]));
    for (SolvingPath path = solvingPath(full); const Step& step : path.steps) apply(full, step);
    ASSERT_EQ(full.emptyCells(), 0);
    std::atomic<bool> cancel{true};
    const SolvingPath path = solvingPath(full, Grade::SearchOnly, &cancel);
    EXPECT_TRUE(path.solved);
    EXPECT_FALSE(path.cancelled);
}

}  // namespace
}  // namespace rastrix::ladder

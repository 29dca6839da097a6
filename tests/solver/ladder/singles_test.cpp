#include <gtest/gtest.h>

#include "solver/ladder/singles.hpp"
#include "support/board_fixtures.hpp"
#include "solver/ladder/ladder_oracle.hpp"

namespace rastrix::ladder {
namespace {

using test::boardFrom;

// A solved grid to cut holes into.
constexpr std::string_view kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

std::string withHoles(std::initializer_list<int> cells) {
    std::string line(kSolved);
    for (int c : cells) line[static_cast<std::size_t>(c)] = '.';
    return line;
}

TEST(LadderSingles, EachFinderFindsTheSingleItIsMadeFor) {
    // One hole: a full house (row 1 has one empty cell).
    {
        const Position p = positionOf(boardFrom("sudoku", withHoles({0})));
        const auto step = findFullHouse(p);
        ASSERT_TRUE(step);
        EXPECT_EQ(step->placements, (std::vector<CellValue>{{0, 4}}));
        EXPECT_EQ(step->reason, "In Zeile 1 ist nur noch Zeile 1, Spalte 1 frei; dort fehlt die 5.");
    }
    // Holes that leave no unit with one hole but cell 0 with one candidate: a naked single, and
    // no full house.
    {
        const Position p = positionOf(boardFrom("sudoku", withHoles({0, 1, 9, 10})));
        EXPECT_FALSE(findFullHouse(p));
        const auto naked = findNakedSingle(p);
        ASSERT_TRUE(naked);
        EXPECT_EQ(naked->technique, Technique::NakedSingle);
    }
}

TEST(LadderSingles, HiddenSingleInABlock) {
    // Row 1 empty but its last cell: in block 1 each missing value has one place left.
    Position p = positionOf(boardFrom("sudoku", withHoles({0, 1, 2, 3, 4, 5, 6, 7})));
    const auto step = findHiddenSingleInBlock(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->technique, Technique::HiddenSingleBlock);
    const auto solution = test::uniqueSolution(boardFrom("sudoku", withHoles({0, 1, 2, 3, 4, 5, 6, 7})));
    ASSERT_TRUE(solution);
    test::expectSound(*step, *solution, "block");
}

// With `after`, the easiest step skips that technique and the easier ones: one hole is a full
// house, then a hidden single in its block, and after the singles no single at all.
TEST(LadderSingles, EasiestStepAfterATechniqueSkipsItAndTheEasierOnes) {
    const Position p = positionOf(boardFrom("sudoku", withHoles({0})));
    ASSERT_TRUE(easiestStep(p));
    EXPECT_EQ(easiestStep(p)->technique, Technique::FullHouse);
    const auto afterFullHouse = easiestStep(p, Grade::SearchOnly, Technique::FullHouse);
    ASSERT_TRUE(afterFullHouse);
    EXPECT_EQ(afterFullHouse->technique, Technique::HiddenSingleBlock);
    EXPECT_EQ(afterFullHouse->placements, (std::vector<CellValue>{{0, 4}}));
    const auto afterSingles = easiestStep(p, Grade::SearchOnly, Technique::NakedSingle);
    if (afterSingles) {
        EXPECT_GT(afterSingles->technique, Technique::NakedSingle);
    }
    EXPECT_FALSE(easiestStep(p, Grade::Easy, Technique::NakedSingle));
}

TEST(LadderSingles, EasyPuzzlesSolveWithSinglesAndEveryStepIsSound) {
    // qqwing "simple" puzzles.
    for (std::string_view line : {
             "..1.9...5...58734.......87..13..5..6..914.....573...9................967.3....5.4",
             "...47....9.8.3...6....8.1....19.564..........8.4...5...1..6...7...3..984......3..",
         }) {
        const Board givens = boardFrom("sudoku", line);
        const auto solution = test::uniqueSolution(givens);
        ASSERT_TRUE(solution);
        Position p = positionOf(givens);
        int steps = 0;
        while (const auto step = easiestStep(p)) {
            test::expectSound(*step, *solution, std::string(line));
            apply(p, *step);
            ++steps;
        }
        EXPECT_EQ(p.emptyCells(), 0) << line;
        EXPECT_EQ(steps, positionOf(givens).emptyCells());
        const SolvingPath path = solvingPath(positionOf(givens));
        EXPECT_TRUE(path.solved);
        EXPECT_EQ(ratingOf(path).grade, Grade::Easy);
    }
}

}  // namespace
}  // namespace rastrix::ladder

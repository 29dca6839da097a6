// The search against the plain level-by-level oracle, and its edge cases.

#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "board/grid_check.hpp"
#include "board_fixtures.hpp"
#include "literal_backtrack.hpp"
#include "literal_passes.hpp"
#include "search_boards.hpp"
#include "solver/backtrack.hpp"

namespace rastrix {
namespace {

using test::boardFrom;
using test::sameState;

struct Family {
    int bw;
    int keepLow;
    int keepHigh;
    int count;
};

// Boards with several completions on which the plain search stays quick; a trial budget
// leaves out the few it would spend long on.
const Family kFamilies[] = {
    {3, 28, 36, 400},
    {4, 150, 180, 60},
};
constexpr long kTrialBudget = 1000;

TEST(Backtrack, MatchesThePlainSearchCellForCell) {
    std::mt19937_64 rng(4242);
    int compared = 0;
    for (const Family& f : kFamilies) {
        std::uniform_int_distribution<int> keep(f.keepLow, f.keepHigh);
        std::uniform_int_distribution<int> strikes(1, 3 * f.bw);
        for (int round = 0; round < f.count; ++round) {
            Board start = test::sparsePosition(f.bw, keep(rng), round % 4 == 0 ? strikes(rng) : 0, round % 2 == 1, rng);
            if (round % 3 != 0) literal::fastAutoSolve(start);
            if (start.KV == 0) continue;
            Board slow = start;
            if (!literal::backtrack(slow, kTrialBudget)) continue;
            Board fast = start;
            ASSERT_TRUE(Backtrack(fast));
            ASSERT_TRUE(sameState(fast, slow)) << "edge " << f.bw * f.bw << " round " << round;
            ++compared;
        }
    }
    EXPECT_GT(compared, 300);
}

// A 9 x 9 board left over from a 25 x 25 one, so the storage outside the active square
// holds old values and masks that the search must keep too.
Board overLargerBoard() {
    Board b;
    b.ClrArray("pentadoku");
    for (int i = 0; i < 25; ++i) b.SetValue(i, (i * 7) % 25, i);
    b.ClrArray("sudoku");
    return b;
}

TEST(Backtrack, BoardWithoutCompletionComesBackUnchanged) {
    // Row 0 needs 1 and 2 in three cells that allow only those two values.
    Board b = overLargerBoard();
    for (int x : {0, 1, 5}) test::setCandidates(b, x, 0, {1, 2});
    b.ValueChanged = true;
    const Board before = b;
    EXPECT_TRUE(Backtrack(b));
    EXPECT_TRUE(sameState(b, before));
}

TEST(Backtrack, CellWithoutCandidatesLeavesTheBoardUnchanged) {
    Board b = overLargerBoard();
    b.Arr[7][3].Cand = 0;
    const Board before = b;
    EXPECT_TRUE(Backtrack(b));
    EXPECT_TRUE(sameState(b, before));
}

TEST(Backtrack, FullBoardIsLeftAlone) {
    Board b = boardFrom("sudoku", test::patternGrid("sudoku"));
    b.ValueChanged = true;
    const Board before = b;
    EXPECT_TRUE(Backtrack(b));
    EXPECT_TRUE(sameState(b, before));
}

TEST(Backtrack, EmptyBoardGetsAGridThatKeepsEveryRule) {
    for (bool diagonal : {false, true}) {
        Board b;
        b.Diagonale = diagonal;
        Board oracle = b;
        ASSERT_TRUE(Backtrack(b));
        EXPECT_TRUE(isSolvedGrid(b));
        ASSERT_TRUE(literal::backtrack(oracle, 1000000));
        EXPECT_TRUE(sameState(b, oracle)) << "diagonal " << diagonal;
    }
}

TEST(Backtrack, CancelLeavesTheBoardAsOnEntry) {
    Board b = overLargerBoard();
    const Board before = b;
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(Backtrack(b, &cancel));
    EXPECT_TRUE(sameState(b, before));
    const std::atomic<bool> keepGoing{false};
    EXPECT_TRUE(Backtrack(b, &keepGoing));
    EXPECT_TRUE(isSolvedGrid(b));
}

}  // namespace
}  // namespace rastrix

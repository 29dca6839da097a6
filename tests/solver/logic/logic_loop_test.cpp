/*
 * Runs the whole solving loop on fixed positions and checks what it leaves behind. FastAutoSolve
 * works on the board in place, so each test reads its outcome from the cells, from KV (the number
 * of open cells), from ValueChanged or from the messages in the DebugList. Between them the
 * positions run from empty to full, with a contradiction and the diagonal rule as special cases.
 */
#include <gtest/gtest.h>

#include "support/board_fixtures.hpp"
#include "solver/logic_loop.hpp"

namespace rastrix {
namespace {

using test::boardFrom;

// qqwing "simple" puzzles (public benchmark set): singles solve them.
constexpr const char* kSimple =
    "..1.9...5...58734.......87..13..5..6..914.....573...9................967.3....5.4";

TEST(FastAutoSolve, SolvesASinglesPuzzle) {
    Board b = boardFrom("sudoku", kSimple);
    DebugList debug;
    FastAutoSolve(b, {}, debug);
    EXPECT_EQ(b.KV, 0);
    EXPECT_FALSE(b.ValueChanged) << "the last iteration placed nothing";
    EXPECT_TRUE(debug.empty());
}

TEST(FastAutoSolve, FullBoardRunsOneIdleIteration) {
    Board b = boardFrom("sudoku", test::patternGrid("sudoku"));
    // Set beforehand so that the false expected below can only come from the loop resetting it.
    b.ValueChanged = true;
    const Board before = b;
    DebugList debug;
    FastAutoSolve(b, {}, debug);
    EXPECT_FALSE(b.ValueChanged);
    EXPECT_TRUE(debug.empty());
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) EXPECT_EQ(b.Arr[x][y].Value, before.Arr[x][y].Value);
}

TEST(FastAutoSolve, EmptyBoardStaysEmptyWithoutMessage) {
    for (const char* kind : {"sudoku", "tetradoku", "pentadoku"}) {
        Board b;
        b.ClrArray(kind);
        DebugList debug;
        FastAutoSolve(b, {}, debug);
        // No cell was placed: 81, 256 and 625 cells stay open.
        EXPECT_EQ(b.KV, b.size() * b.size()) << kind;
        EXPECT_TRUE(debug.empty()) << kind;
    }
}

TEST(FastAutoSolve, ReportsADeadEndOnlyInLogicMode) {
    for (bool backtrack : {false, true}) {
        Board b;
        // The cell is still open but has no candidate, so no completion exists.
        b.Arr[4][4].Cand = 0;
        DebugList debug;
        // The 3 is the puzzle number that comes back as #3 in the message.
        FastAutoSolve(b, {backtrack, 3}, debug);
        if (backtrack) {
            EXPECT_TRUE(debug.empty());
        } else {
            // Must stop the test here on an empty list, since debug[0] is read next.
            ASSERT_EQ(debug.size(), 1u);
            EXPECT_EQ(debug[0], "FastAutoSolve, Error: Puzzle #3 is not a true sudoku-puzzle");
        }
    }
}

TEST(FastAutoSolve, DiagonalRuleOnlyWhenSwitchedOn) {
    // The main diagonal holds the values 0..7 with (8, 8) empty: only the diagonal rule
    // narrows that cell to 8.
    Board off;
    // Block and lines take only 6 and 7 from (8, 8), through (6, 6) and (7, 7); 0 to 5 stay
    // possible beside 8.
    for (int a = 0; a < 8; ++a) off.SetValue(a, a, a);
    Board on = off;
    // Switched on after the values are set, so the loop itself has to apply the rule to them.
    on.Diagonale = true;
    DebugList debug;
    FastAutoSolve(off, {}, debug);
    FastAutoSolve(on, {}, debug);
    EXPECT_EQ(off.Arr[8][8].Value, -1);
    EXPECT_EQ(on.Arr[8][8].Value, 8);
}

}  // namespace
}  // namespace rastrix

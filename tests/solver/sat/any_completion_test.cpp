// The completion chosen from the position alone (the 25 x 25 generator's template): a completion
// that keeps the position, the same one on every call and on other threads, the board untouched
// when there is none or the call is cancelled.

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "board/grid_check.hpp"
#include "support/board_fixtures.hpp"
#include "support/search_boards.hpp"
#include "solver/any_completion.hpp"

namespace rastrix {
namespace {

bool keepsThePosition(const Board& done, const Board& start) {
    for (int x = 0; x <= start.LV(); ++x)
        for (int y = 0; y <= start.LV(); ++y) {
            const TFeld& f = start.Arr[x][y];
            const int v = done.Arr[x][y].Value;
            if (f.Value >= 0 ? v != f.Value : !holds(f.Cand, v)) return false;
        }
    return true;
}

TEST(AnyCompletion, CompletesThePositionTheSameWayEveryTime) {
    std::mt19937_64 rng(3031);
    for (int round = 0; round < 6; ++round) {
        const int bw = round % 3 == 2 ? 5 : round % 3 == 1 ? 4 : 3;
        const int n = bw * bw;
        const Board start = test::sparsePosition(bw, bw == 5 ? n * n / 2 : n * n / 4, 0, round % 2 == 1, rng);
        Board first = start;
        ASSERT_TRUE(CompleteWithAnyCompletion(first));
        ASSERT_EQ(first.KV, 0) << "round " << round;
        EXPECT_TRUE(isSolvedGrid(first)) << "round " << round;
        EXPECT_TRUE(keepsThePosition(first, start)) << "round " << round;
        EXPECT_FALSE(first.ValueChanged);

        Board again = start;
        std::thread other([&] { CompleteWithAnyCompletion(again); });
        other.join();
        EXPECT_TRUE(test::sameState(first, again)) << "round " << round;
    }
}

TEST(AnyCompletion, LeavesTheBoardWithoutCompletionOrWhenCancelled) {
    Board none;
    none.ClrArray("sudoku");
    none.SetValue(0, 0, 0);
    none.Arr[1][1].Cand = 0;  // an empty cell without candidates
    const Board before = none;
    EXPECT_TRUE(CompleteWithAnyCompletion(none));
    EXPECT_TRUE(test::sameState(none, before));

    Board empty;
    empty.ClrArray("pentadoku");
    const Board emptyBefore = empty;
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(CompleteWithAnyCompletion(empty, &cancel));
    EXPECT_TRUE(test::sameState(empty, emptyBefore));
}

}  // namespace
}  // namespace rastrix

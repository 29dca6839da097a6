// The search against the plain level-by-level oracle, and its edge cases.

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <random>
#include <thread>

#include "board/grid_check.hpp"
#include "support/board_fixtures.hpp"
#include "support/literal_backtrack.hpp"
#include "support/literal_passes.hpp"
#include "support/search_boards.hpp"
#include "solver/backtrack.hpp"
#include "solver/logic_loop.hpp"
#include "solver/spare_workers.hpp"

namespace rastrix {
namespace {

using test::boardFrom;
using test::sameState;

enum class Shape { Sparse, Decoy };

struct Family {
    Shape shape;
    int bw;
    int keepLow;
    int keepHigh;
    int count;
};

// Boards with several completions on which the plain search stays quick; a trial budget
// leaves out the few it would spend long on. Every other board has the diagonal rule, every
// fourth sparse one some struck candidates (often no completion left), and two of three go
// through the solving loop first.
const Family kFamilies[] = {
    {Shape::Sparse, 3, 24, 40, 1600},
    // Tens to hundreds of completions, as in lists of puzzles with several: the search goes down
    // a few levels, each settled by its tally of the values' completions.
    {Shape::Sparse, 3, 32, 42, 200},
    {Shape::Decoy, 3, 15, 45, 600},
    {Shape::Sparse, 4, 150, 190, 200},
    {Shape::Decoy, 4, 80, 170, 100},
};
constexpr long kTrialBudget = 1500;

// The search against the oracle on the families' boards, those of the given edges, with `lent`
// workers lent to it (trials and counts borrow them). Returns how many boards it compared.
int compareWithThePlainSearch(std::initializer_list<int> edges, int lent) {
    const WorkerLoan helpers(lent);
    std::mt19937_64 rng(4242);
    int compared = 0;
    for (const Family& f : kFamilies) {
        std::uniform_int_distribution<int> keep(f.keepLow, f.keepHigh);
        std::uniform_int_distribution<int> strikes(1, 3 * f.bw);
        const bool wanted = std::find(edges.begin(), edges.end(), f.bw * f.bw) != edges.end();
        for (int round = 0; round < f.count; ++round) {
            const bool diagonal = round % 2 == 1;
            Board start = f.shape == Shape::Decoy
                              ? test::decoyPosition(f.bw, keep(rng), diagonal, rng)
                              : test::sparsePosition(f.bw, keep(rng), round % 4 == 0 ? strikes(rng) : 0, diagonal, rng);
            if (!wanted) continue;  // drawn all the same, so that each family gets the same boards
            if (round % 3 != 0) literal::fastAutoSolve(start);
            if (start.KV == 0) continue;
            Board slow = start;
            if (!literal::backtrack(slow, kTrialBudget)) continue;
            Board fast = start;
            EXPECT_TRUE(Backtrack(fast));
            EXPECT_TRUE(sameState(fast, slow)) << "edge " << f.bw * f.bw << " round " << round;
            if (::testing::Test::HasFailure()) return compared;
            ++compared;
        }
    }
    return compared;
}

TEST(Backtrack, MatchesThePlainSearchCellForCell) { EXPECT_GT(compareWithThePlainSearch({9, 16}, 0), 2000); }

// A lent worker takes on cells of the 16 x 16 levels ahead of the search, in every probe pass.
TEST(Backtrack, MatchesThePlainSearchWithAWorkerLent) {
    const int usualProbes = setProbesForAHelper(1);
    EXPECT_GT(compareWithThePlainSearch({16}, 1), 250);
    setProbesForAHelper(usualProbes);
}

TEST(Backtrack, SolveWithBacktrackingEndsLikeTheLoopAndTheSearch) {
    std::mt19937_64 rng(99);
    for (int round = 0; round < 300; ++round) {
        const int bw = round % 5 == 0 ? 4 : 3;
        const int n = bw * bw;
        // 16 x 16 boards with few givens take the search long; they are the benchmark's business.
        std::uniform_int_distribution<int> keep(bw == 3 ? n * n / 5 : n * n * 2 / 5, n * n * 3 / 5);
        const Board start = test::sparsePosition(bw, keep(rng), round % 4 == 0 ? 2 * bw : 0, round % 2 == 1, rng);
        Board separate = start;
        FastAutoSolveSilent(separate);
        if (separate.KV > 0) {
            ASSERT_TRUE(Backtrack(separate));
        }
        if (separate.KV == 0) separate.ValueChanged = false;
        Board together = start;
        ASSERT_TRUE(SolveWithBacktracking(together));
        ASSERT_TRUE(sameState(together, separate)) << "round " << round;
    }
}

// Diagonal boards, each made from a relabelled and turned diagonal grid by keeping 22 to 33
// cells, on which the deep pass goes on in the first open cell past the first value with
// completions (the level below that value gives up) and then down at a later value. The search
// counts each level's first open cell value by value, and the level below a later value must
// get its own tally, not the first one's.
constexpr const char* kPastTheFirstValueWithCompletions[] = {
    "4..3..5...5...7.......6.4...8........42.7..9......2..46..7..15.7..1..936......7..",
    "9..5....31.39..586.5...............7....2......7...12.86..59.7....37...8......2..",
    ".58.....4.....8..6....9....58.7..6.9..9..1..57.....8....58.2..7........1.43...9..",
    "...4..2.........9.3.62..8.....98...2..3..2...49...3.58.6.5.87..........9..4....8.",
    "....91....31...7......3..1..7..8........2...78..4....1....1.963.....78.2....6...5",
    "...1.97...2......9..9..5.4..6...79.2..2.....4.9....6..2.4...598....9.......43....",
    ".9....7.35...........9.2....................1.1.....8.28..5..7.65724..3..4....5.9",
    "..7.....4.4....3.9...674.81..4.53....7.8...4.36.1..85.....2..3.........893.....25",
    "7.6.31...2......6....2....1..5.9.....64....5.....5.....1..4......9.8..1.3.2...6..",
};

TEST(Backtrack, GoesOnInTheFirstCellPastAValueWhoseLevelGivesUp) {
    for (const char* line : kPastTheFirstValueWithCompletions) {
        Board start = boardFrom("sudoku", line, true);
        FastAutoSolveSilent(start);
        ASSERT_GT(start.KV, 0) << line;
        Board oracle = start;
        ASSERT_TRUE(literal::backtrack(oracle, 200000)) << line;
        Board fast = start;
        ASSERT_TRUE(Backtrack(fast));
        EXPECT_TRUE(sameState(fast, oracle)) << line;
    }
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

// Generated from a shuffled grid; after the solving loop the first cell whose lowest value
// ends in a dead end decides the result: going on with that cell's next value would give
// another grid.
constexpr const char* kLeavesACell = "8||||||||14||3||||932|||||4|6|3|1972||94|||||||1||98||||||1||6921|6||4|8|9|||4|||";

TEST(Backtrack, LeavesACellAfterItsFirstDeadEnd) {
    Board start = boardFrom("sudoku", kLeavesACell);
    FastAutoSolveSilent(start);
    ASSERT_GT(start.KV, 0);
    Board oracle = start;
    ASSERT_TRUE(literal::backtrack(oracle, 100000));
    Board goingOn = start;
    ASSERT_TRUE(literal::backtrack(goingOn, 100000, false));
    ASSERT_EQ(oracle.KV, 0);
    ASSERT_EQ(goingOn.KV, 0);
    ASSERT_FALSE(sameState(oracle, goingOn)) << "the board must depend on leaving the cell";
    Board fast = start;
    ASSERT_TRUE(Backtrack(fast));
    EXPECT_TRUE(sameState(fast, oracle));
}

TEST(Backtrack, EmptyBoardsGetTheirOrderedGrid) {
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

// The empty 16 x 16 board, whose levels run hundreds of trials each, with workers lent to the
// search and without: the same grid.
TEST(Backtrack, EmptyTetradokuGetsTheSameGridWithWorkersLent) {
    Board alone;
    alone.ClrArray("tetradoku");
    ASSERT_TRUE(Backtrack(alone));
    ASSERT_TRUE(isSolvedGrid(alone));
    for (int lent : {1, 3}) {
        const WorkerLoan helpers(lent);
        Board b;
        b.ClrArray("tetradoku");
        ASSERT_TRUE(Backtrack(b));
        EXPECT_TRUE(sameState(b, alone)) << lent << " lent";
    }
}

// Found by fuzzing: the search on the empty 16 x 16 board with the diagonal rule ran for minutes.
TEST(Backtrack, EmptyDiagonalTetradokuEndsWithAValidGrid) {
    Board b;
    b.ClrArray("tetradoku");
    b.Diagonale = true;
    ASSERT_TRUE(Backtrack(b));
    EXPECT_EQ(b.KV, 0);
    EXPECT_TRUE(isSolvedGrid(b));
}

// The address sanitizer puts guard zones around every local, which makes each frame larger.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kFrameGrowth = 4;
#else
constexpr std::size_t kFrameGrowth = 1;
#endif

// Runs f on a thread with a stack of the given size.
template <class F>
void onSmallStack(std::size_t stackBytes, F f) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, stackBytes), 0);
    pthread_t thread;
    const auto run = [](void* arg) -> void* {
        (*static_cast<F*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, &f), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(Backtrack, DeepSearchRunsOnASmallStack) {
    // The empty 16 x 16 board nests about 175 levels.
    Board b;
    b.ClrArray("tetradoku");
    bool done = false;
    onSmallStack(512 * 1024 * kFrameGrowth, [&] { done = Backtrack(b); });
    EXPECT_TRUE(done);
    EXPECT_TRUE(isSolvedGrid(b));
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

TEST(Backtrack, CancelFromAnotherThreadStopsALongSearch) {
    // The empty 25 x 25 board takes far longer than the moment the flag is raised; with a worker
    // lent, the probe passes run trials on it too.
    for (int lent : {0, 1}) {
        const WorkerLoan helpers(lent);
        Board b;
        b.ClrArray("pentadoku");
        b.Diagonale = true;
        const Board before = b;
        std::atomic<bool> cancel{false};
        bool result = true;
        std::thread search([&] { result = Backtrack(b, &cancel); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
        search.join();
        EXPECT_FALSE(result) << lent << " lent";
        EXPECT_TRUE(sameState(b, before)) << lent << " lent";
    }
}

}  // namespace
}  // namespace rastrix

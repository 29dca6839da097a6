// A count split over several threads against the same count on one solver: random positions of
// both small kinds with several completions, none or one, limits 1, 2 and beyond, later positions
// of the same search on the kept formulas; a cancel; the workers lent for such counts.

#include <gtest/gtest.h>

#include <random>

#include "sat_answers.hpp"
#include "solver/sat/sat_engine.hpp"
#include "solver/sat/sat_split.hpp"
#include "solver/spare_workers.hpp"

namespace rastrix {
namespace {

using counting::CountRequest;
using counting::CountResult;
using counting::Grid;

// The split count on a set number of threads, asked as an engine.
class SplitOnThreads final : public counting::CounterEngine {
public:
    explicit SplitOnThreads(int threads, long slice = sat::SatEngine::kSliceConflicts)
        : split_(sat::SatSplit::usualSetup(), slice), threads_(threads) {}
    void load(const Board& board) override {
        split_.load(board.size(), board.Diagonale, sat::allowedValues(board).data());
    }
    CountResult count(const CountRequest& request) override { return split_.count(request, threads_); }

private:
    sat::SatSplit split_;
    int threads_;
};

// The same completions counted whatever the number of threads, and the same ones found whenever
// a count finds all there are; later positions of one search on the kept formulas. Three threads
// look at each other's clauses after every conflict, so that much is handed over mid-solve.
TEST(SatSplit, CountsLikeOneSolver) {
    sat::SatEngine one(sat::SatSplit::usualSetup());
    SplitOnThreads two(2);
    SplitOnThreads three(3, 1);
    const test::Agreement agreed = test::expectCountsLikeOne(
        one, [&](int round) -> counting::CounterEngine& { return round % 2 == 0 ? two : three; }, 90, 2032);
    EXPECT_GT(agreed.several, 10);
    EXPECT_GT(agreed.unique, 10);
}

// Solvers that hand each other clauses must hold one formula. Here the first solver alone counts
// another board between two split counts, so that it builds a formula of its own while the others
// keep the first board's, which serves the later position too; the split count after that must
// still count as one solver does, with clauses handed over after every conflict.
TEST(SatSplit, SharesOnlyBetweenSolversOfOneFormula) {
    std::mt19937_64 rng(2033);
    sat::SatEngine one(sat::SatSplit::usualSetup());
    SplitOnThreads split(2, 1);
    int compared = 0;
    for (int round = 0; round < 30; ++round) {
        Board b = test::sparsePosition(4, 100, 0, round % 2 == 1, rng);
        const Board other = test::sparsePosition(4, 100, 0, round % 2 == 0, rng);
        split.load(b);
        std::vector<Grid> some;
        ASSERT_TRUE(split.count({.limit = 2, .found = &some}).exact());  // every solver builds b's formula
        if (some.empty()) continue;
        split.load(other);
        ASSERT_TRUE(split.count({.limit = 1}).exact());  // the first solver alone: other's formula
        std::uniform_int_distribution<int> any(0, 15);
        for (int placed = 0; placed < 3;) {  // a later position of b: three values of a completion
            const int x = any(rng), y = any(rng);
            if (b.Arr[x][y].Cand == 0) continue;
            b.SetValue(x, y, some.front()[static_cast<std::size_t>(y * 16 + x)]);
            ++placed;
        }
        one.load(b);
        split.load(b);
        for (int limit : {2, 6}) {
            const test::Answer expected = test::ask(one, limit);
            ASSERT_NO_FATAL_FAILURE(test::expectSameCount(b, expected, test::ask(split, limit), limit)) << "round " << round;
            if (expected.result.completions >= 2) ++compared;
        }
    }
    EXPECT_GT(compared, 10);  // counts that had to find a second completion
}

// A split count stops every thread on cancel, reports itself cancelled, and answers again.
TEST(SatSplit, StopsOnCancel) {
    Board empty;
    empty.ClrArray(Kind::Tetradoku);
    SplitOnThreads split(2);
    split.load(empty);
    test::expectCancelEndsALongCount(split);
}

// Lent workers are borrowed at most once each and go back with the loan.
TEST(SpareWorkers, AreBorrowedOnceAndGoBackWithTheLoan) {
    ASSERT_EQ(borrowWorkers(1), 0);  // none lent by default
    {
        const WorkerLoan loan(3);
        EXPECT_EQ(borrowWorkers(2), 2);
        EXPECT_EQ(borrowWorkers(5), 1);
        EXPECT_EQ(borrowWorkers(1), 0);
        lendWorkers(3);  // given back
        EXPECT_EQ(borrowWorkers(1), 1);
        lendWorkers(1);
    }
    EXPECT_EQ(borrowWorkers(1), 0);
    const WorkerLoan none(-2);  // a loan of less than one worker lends nothing
    EXPECT_EQ(borrowWorkers(1), 0);
}

}  // namespace
}  // namespace rastrix

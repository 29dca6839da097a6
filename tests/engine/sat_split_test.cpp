// A count split over several threads against the same count on one solver: random positions of
// both small kinds with several completions, none or one, limits 1, 2 and beyond, later positions
// of the same search on the kept formulas; a cancel; the workers lent for such counts.

#include <gtest/gtest.h>

#include "sat_answers.hpp"
#include "solver/sat_engine.hpp"
#include "solver/sat_split.hpp"
#include "solver/spare_workers.hpp"

namespace rastrix {
namespace {

// The split count on a set number of threads, asked as an engine.
class SplitOnThreads final : public CompletionCounter::Engine {
public:
    explicit SplitOnThreads(int threads) : split_(counting::SatSplit::usualSetup()), threads_(threads) {}
    void load(const Board& board) override {
        split_.load(board.size(), board.Diagonale, counting::allowedValues(board).data());
    }
    CountResult count(const CountRequest& request) override { return split_.count(request, threads_); }

private:
    counting::SatSplit split_;
    int threads_;
};

// The same completions counted whatever the number of threads, and the same ones found whenever
// a count finds all there are; later positions of one search on the kept formulas.
TEST(SatSplit, CountsLikeOneSolver) {
    counting::SatEngine one(counting::SatSplit::usualSetup());
    SplitOnThreads two(2);
    SplitOnThreads three(3);
    const test::Agreement agreed = test::expectCountsLikeOne(
        one, [&](int round) -> CompletionCounter::Engine& { return round % 2 == 0 ? two : three; }, 90, 2032);
    EXPECT_GT(agreed.several, 10);
    EXPECT_GT(agreed.unique, 10);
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

// A count split over several threads against the same count on one solver: random positions of
// both small kinds with several completions, none or one, limits 1, 2 and beyond, later positions
// of the same search on the kept formulas; a cancel; the workers lent for such counts.

#include <gtest/gtest.h>

#include <random>

#include "sat_answers.hpp"
#include "solver/sat_engine.hpp"
#include "solver/sat_split.hpp"
#include "solver/spare_workers.hpp"

namespace rastrix {
namespace {

using test::Answer;
using test::ask;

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
// a count finds all there are; three positions of one search in a row, each a value more placed.
TEST(SatSplit, CountsLikeOneSolver) {
    std::mt19937_64 rng(2032);
    counting::SatEngine one(counting::SatSplit::usualSetup());
    SplitOnThreads two(2);
    SplitOnThreads three(3);
    int several = 0;  // counts up to six that found two to five completions, all there are
    int unique = 0;
    for (int round = 0; round < 90; ++round) {
        const int bw = round % 3 == 0 ? 3 : 4;
        const int n = bw * bw;
        Board b = test::positionFor(bw, round, rng);
        SplitOnThreads& split = round % 2 == 0 ? two : three;
        for (int step = 0; step < 3; ++step) {
            one.load(b);
            split.load(b);
            for (int limit : {1, 2, 6}) {
                const Answer expected = ask(one, limit);
                ASSERT_NO_FATAL_FAILURE(test::expectSameCount(b, expected, ask(split, limit), limit))
                    << "round " << round << " step " << step;
                if (limit == 6 && expected.result.completions >= 2 && expected.result.completions < 6) ++several;
                if (limit == 2 && expected.result.completions == 1) ++unique;
            }
            std::uniform_int_distribution<int> any(0, n - 1);
            const int cell = any(rng) * n + any(rng);
            const int value = any(rng);
            const Answer expected = ask(one, 2, cell, value);
            const Answer got = ask(split, 2, cell, value);
            ASSERT_EQ(got.result.completions, expected.result.completions) << "round " << round << " cell " << cell;
            for (const Grid& g : got.found) ASSERT_EQ(g[static_cast<std::size_t>(cell)], value);
            const int x = any(rng), y = any(rng);
            if (b.Arr[x][y].Cand != 0) b.SetValue(x, y, lowestValue(b.Arr[x][y].Cand));
        }
    }
    EXPECT_GT(several, 10);
    EXPECT_GT(unique, 10);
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

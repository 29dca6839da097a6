// The satisfiability back end of the counter against the bit-mask engines on the same positions
// (both small kinds, both diagonal settings, with one cell fixed, limits 1 and 2 and beyond),
// against the plain row-order count on dense 25 x 25 positions, and on the formula it keeps from
// position to position; several solvers racing against one.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "board/grid_check.hpp"
#include "support/board_fixtures.hpp"
#include "support/literal_backtrack.hpp"
#include "support/literal_passes.hpp"
#include "support/random_boards.hpp"
#include "sat_answers.hpp"
#include "sat_portfolio.hpp"
#include "support/search_boards.hpp"
#include "solver/backtrack.hpp"
#include "solver/completion_counter.hpp"
#include "solver/counting/kind_engine.hpp"
#include "solver/sat/sat_engine.hpp"
#include "solver/spare_workers.hpp"

namespace rastrix {
namespace {

using Engine = counting::CounterEngine;
using test::Answer;
using test::ask;
using test::completes;
using test::expectCancelEndsALongCount;
using test::expectSameCount;
using test::positionFor;

template <int BW>
void countsLikeTheBitMaskEngine(int rounds, std::uint64_t seed) {
    constexpr int N = BW * BW;
    constexpr int kLimit = 6;
    std::mt19937_64 rng(seed);
    counting::KindEngine<BW> bits;
    sat::SatEngine sat;
    int several = 0;
    int none = 0;
    for (int round = 0; round < rounds; ++round) {
        const Board b = positionFor(BW, round, rng);
        bits.load(b);
        sat.load(b);
        for (int limit : {1, 2, kLimit}) {
            ASSERT_NO_FATAL_FAILURE(expectSameCount(b, ask(bits, limit), ask(sat, limit), limit)) << "round " << round;
        }
        const int completions = ask(bits, 2).result.completions;
        if (completions == 0) ++none;
        if (completions == 2) ++several;

        std::uniform_int_distribution<int> any(0, N - 1);
        for (int probe = 0; probe < 4; ++probe) {
            const int cell = any(rng) * N + any(rng);
            const int value = any(rng);
            for (int limit : {1, 2}) {
                const Answer expected = ask(bits, limit, counting::CellValue{cell, value});
                const Answer got = ask(sat, limit, counting::CellValue{cell, value});
                ASSERT_EQ(got.result.completions, expected.result.completions)
                    << "round " << round << " cell " << cell << " value " << value << " limit " << limit;
                for (const Grid& g : got.found) ASSERT_EQ(g[static_cast<std::size_t>(cell)], value);
            }
        }
    }
    // Both kinds of answer came up often, so agreeing was not trivial.
    EXPECT_GT(several, rounds / 10);
    EXPECT_GT(none, rounds / 10);
}

TEST(SatEngine, CountsLikeTheBitMaskEngineOnNineByNine) { countsLikeTheBitMaskEngine<3>(300, 2026); }

TEST(SatEngine, CountsLikeTheBitMaskEngineOnSixteenBySixteen) { countsLikeTheBitMaskEngine<4>(100, 2027); }

// Dense 25 x 25 positions, some with struck candidates: the plain row-order count settles them.
TEST(SatEngine, CountsLikeThePlainSearchOnDensePentadoku) {
    std::mt19937_64 rng(2028);
    sat::SatEngine sat;
    for (int round = 0; round < 40; ++round) {
        std::uniform_int_distribution<int> keep(470, 560);
        const Board b = test::sparsePosition(5, keep(rng), round % 3 == 0 ? 40 : 0, round % 2 == 1, rng);
        sat.load(b);
        const Answer got = ask(sat, 3);
        ASSERT_EQ(got.result.completions, literal::countCompletions(b, 3)) << "round " << round;
        for (const Grid& g : got.found) ASSERT_TRUE(completes(b, g)) << "round " << round;
    }
}

// Later positions of one search are asked on the formula of the first; a position that allows a
// value the formula does not gets a formula of its own. Counts stay those of the bit-mask engine.
TEST(SatEngine, KeepsItsFormulaForLaterPositionsOnly) {
    std::mt19937_64 rng(2029);
    counting::KindEngine<4> bits;
    sat::SatEngine sat;
    std::unique_ptr<sat::SatEngine> previousStart;
    for (int round = 0; round < 12; ++round) {
        Board b = test::sparsePosition(4, 110, 0, round % 2 == 1, rng);
        sat.load(b);
        ASSERT_TRUE(ask(sat, 2).result.exact());
        // A solver set up afresh for the round's first board holds the formula that board needs.
        auto start = std::make_unique<sat::SatEngine>();
        start->load(b);
        start->readyNow();
        EXPECT_TRUE(sat.sameFormulaAs(*start)) << "round " << round;  // a new board: new formula
        if (previousStart) {
            EXPECT_FALSE(sat.sameFormulaAs(*previousStart)) << "round " << round;
        }
        std::uniform_int_distribution<int> any(0, 15);
        for (int step = 0; step < 12 && b.KV > 0; ++step) {
            const int x = any(rng), y = any(rng);
            if (b.Arr[x][y].Cand == 0) continue;
            if (step % 3 == 2) b.Arr[x][y].Cand &= BInv[lowestValue(b.Arr[x][y].Cand)];
            else b.SetValue(x, y, lowestValue(b.Arr[x][y].Cand));
            bits.load(b);
            sat.load(b);
            const Answer expected = ask(bits, 2);
            const Answer got = ask(sat, 2);
            ASSERT_TRUE(sat.sameFormulaAs(*start)) << "round " << round << " step " << step;  // kept
            ASSERT_EQ(got.result.completions, expected.result.completions) << "round " << round << " step " << step;
            for (const Grid& g : got.found) ASSERT_TRUE(completes(b, g));
        }
        previousStart = std::move(start);
    }
}

// Solvers racing give the counts of one solver, and the same completions whenever a count finds
// all there are; every count of a load after the first runs on solvers that lost (were stopped
// in) an earlier race, and a later position of the same search on their kept formulas.
TEST(SatEngine, RacingSolversCountLikeOne) {
    sat::SatEngine one;
    sat::SatPortfolio race(sat::SatPortfolio::usualSetups(3));
    const test::Agreement agreed = test::expectCountsLikeOne(one, [&](int) -> Engine& { return race; }, 60, 2031);
    EXPECT_GT(agreed.twoOfTwo, 20);  // races that had to find two different completions
}

// A race stops every solver on cancel, reports the count cancelled, and answers again afterwards.
TEST(SatEngine, RacingSolversStopOnCancel) {
    Board empty;
    empty.ClrArray(Kind::Tetradoku);
    sat::SatPortfolio race(sat::SatPortfolio::usualSetups(2));
    race.load(empty);
    expectCancelEndsALongCount(race);
}

// The search with every 16 x 16 and 25 x 25 count on the satisfiability solver against the plain
// level-by-level search, on boards with several completions or none that the plain search settles
// quickly; with one solver and with each count split over two lent workers (every other pair of
// rounds), or with `lent` workers, over which each count is split.
void searchMatchesThePlainSearch(int lent) {
    const WorkerLoan helpers(lent);
    struct Family {
        int bw;
        int keepLow;
        int keepHigh;
        int count;
    };
    constexpr Family kFamilies[] = {{4, 150, 190, 60}, {5, 480, 560, 16}};
    constexpr long kTrialBudget = 1500;
    const long usual = setBranchingsBeforeSat(0);
    std::mt19937_64 rng(2030);
    int compared = 0;
    for (const Family& f : kFamilies) {
        std::uniform_int_distribution<int> keep(f.keepLow, f.keepHigh);
        for (int round = 0; round < f.count; ++round) {
            const bool diagonal = round % 2 == 1;
            const bool split = round / 2 % 2 == 1;
            const WorkerLoan splitOver(split ? 2 : 0);
            Board start = test::sparsePosition(f.bw, keep(rng), round % 4 == 0 ? f.bw : 0, diagonal, rng);
            if (round % 3 != 0) literal::fastAutoSolve(start);
            if (start.KV == 0) continue;
            Board slow = start;
            if (!literal::backtrack(slow, kTrialBudget)) continue;
            Board fast = start;
            ASSERT_TRUE(Backtrack(fast));
            ASSERT_TRUE(test::sameState(fast, slow)) << "edge " << f.bw * f.bw << " round " << round;
            ++compared;
        }
    }
    setBranchingsBeforeSat(usual);
    EXPECT_GT(compared, 40);
}

TEST(SatEngine, SearchOnItMatchesThePlainSearch) { searchMatchesThePlainSearch(0); }

TEST(SatEngine, SearchOnItMatchesThePlainSearchWithCountsSplitOverLentWorkers) { searchMatchesThePlainSearch(2); }

// The empty 16 x 16 board has far more completions than a budget of a few conflicts or a
// cancelled count lets it find.
TEST(SatEngine, TellsASpentBudgetAndACancelApartFromACount) {
    constexpr int kMany = 1'000'000;
    Board empty;
    empty.ClrArray(Kind::Tetradoku);
    sat::SatEngine sat;
    sat.load(empty);
    const CountResult spent = sat.count({.limit = kMany, .budget = 5});
    EXPECT_TRUE(spent.budgetSpent);
    EXPECT_FALSE(spent.cancelled);
    EXPECT_LT(spent.completions, kMany);

    std::atomic<bool> cancel{true};
    const CountResult stopped = sat.count({.limit = kMany, .cancel = &cancel});
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.budgetSpent);

    expectCancelEndsALongCount(sat);
}

}  // namespace
}  // namespace rastrix

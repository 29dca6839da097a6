// The satisfiability back end of the counter against the bit-mask engines on the same positions
// (both small kinds, both diagonal settings, with one cell fixed, limits 1 and 2 and beyond),
// against the plain row-order count on dense 25 x 25 positions, and on the formula it keeps from
// position to position; several solvers racing against one.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "board/grid_check.hpp"
#include "board_fixtures.hpp"
#include "literal_backtrack.hpp"
#include "literal_passes.hpp"
#include "random_boards.hpp"
#include "search_boards.hpp"
#include "solver/backtrack.hpp"
#include "solver/kind_engine.hpp"
#include "solver/sat_engine.hpp"
#include "solver/sat_portfolio.hpp"

namespace rastrix {
namespace {

using Engine = CompletionCounter::Engine;

struct Answer {
    CountResult result;
    std::vector<Grid> found;
};

Answer ask(Engine& engine, int limit, int cell = -1, int value = -1) {
    Answer a;
    a.result = engine.count({.limit = limit, .cell = cell, .value = value, .found = &a.found});
    std::sort(a.found.begin(), a.found.end());
    return a;
}

// Whether g fills the position: the placed values kept, each empty cell one of its candidates,
// every rule kept (the diagonal one when on).
bool completes(const Board& b, const Grid& g) {
    Board filled = b;
    const int n = b.size();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int v = g[static_cast<std::size_t>(y * n + x)];
            const TFeld& f = b.Arr[x][y];
            if (f.Value >= 0 ? f.Value != v : !holds(f.Cand, v)) return false;
            filled.Arr[x][y] = {v, 0};
        }
    filled.KV = 0;
    return isSolvedGrid(filled);
}

// `got` against `expected`, the same count asked of another engine: the same number, each
// completion found one of b and found once, and the same completions when there are fewer than
// the limit (all of them then).
void expectSameCount(const Board& b, const Answer& expected, const Answer& got, int limit) {
    ASSERT_TRUE(got.result.exact());
    ASSERT_EQ(got.result.completions, expected.result.completions) << "limit " << limit;
    ASSERT_EQ(static_cast<int>(got.found.size()), got.result.completions);
    for (std::size_t i = 0; i < got.found.size(); ++i) {
        ASSERT_TRUE(completes(b, got.found[i]));
        if (i > 0) {
            ASSERT_NE(got.found[i], got.found[i - 1]);
        }
    }
    if (expected.result.completions < limit) {
        ASSERT_EQ(got.found, expected.found) << "limit " << limit;
    }
}

Board positionFor(int bw, int round, std::mt19937_64& rng) {
    const bool diagonal = round % 2 == 1;
    const int n = bw * bw;
    if (round % 3 == 0) {
        std::uniform_real_distribution<double> density(bw == 3 ? 0.2 : 0.45, 0.8);
        return test::randomPosition(bw, density(rng), rng, diagonal);
    }
    std::uniform_int_distribution<int> keep(bw == 3 ? 20 : 130, bw == 3 ? 45 : 200);
    return test::sparsePosition(bw, keep(rng), round % 4 == 1 ? 2 * n / 3 : 0, diagonal, rng);
}

template <int BW>
void countsLikeTheBitMaskEngine(int rounds, std::uint64_t seed) {
    constexpr int N = BW * BW;
    constexpr int kLimit = 6;
    std::mt19937_64 rng(seed);
    counting::KindEngine<BW> bits;
    counting::SatEngine sat;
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
                const Answer expected = ask(bits, limit, cell, value);
                const Answer got = ask(sat, limit, cell, value);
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

// A count on the empty 16 x 16 board loaded in `engine`, far longer than the 50 ms after which
// it is cancelled, ends reporting itself cancelled; the engine then answers again.
void expectCancelEndsALongCount(CompletionCounter::Engine& engine) {
    constexpr int kMany = 1'000'000;
    std::atomic<bool> cancel{false};
    CountResult running;
    std::thread count([&] { running = engine.count({.limit = kMany, .cancel = &cancel}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel = true;
    count.join();
    EXPECT_TRUE(running.cancelled);
    EXPECT_LT(running.completions, kMany);
    const CountResult two = engine.count({.limit = 2});
    EXPECT_TRUE(two.exact());
    EXPECT_EQ(two.completions, 2);
}

TEST(SatEngine, CountsLikeTheBitMaskEngineOnNineByNine) { countsLikeTheBitMaskEngine<3>(300, 2026); }

TEST(SatEngine, CountsLikeTheBitMaskEngineOnSixteenBySixteen) { countsLikeTheBitMaskEngine<4>(100, 2027); }

// Dense 25 x 25 positions, some with struck candidates: the plain row-order count settles them.
TEST(SatEngine, CountsLikeThePlainSearchOnDensePentadoku) {
    std::mt19937_64 rng(2028);
    counting::SatEngine sat;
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
    counting::SatEngine sat;
    for (int round = 0; round < 12; ++round) {
        Board b = test::sparsePosition(4, 110, 0, round % 2 == 1, rng);
        sat.load(b);
        ASSERT_TRUE(ask(sat, 2).result.exact());
        EXPECT_FALSE(sat.reusedFormula()) << "round " << round;  // a new board: new formula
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
            ASSERT_TRUE(sat.reusedFormula()) << "round " << round << " step " << step;
            ASSERT_EQ(got.result.completions, expected.result.completions) << "round " << round << " step " << step;
            for (const Grid& g : got.found) ASSERT_TRUE(completes(b, g));
        }
    }
}

// Solvers racing give the counts of one solver, and the same completions whenever a count finds
// all there are; every count of a load after the first runs on solvers that lost (were stopped
// in) an earlier race, and a later position of the same search on their kept formulas.
TEST(SatEngine, RacingSolversCountLikeOne) {
    std::mt19937_64 rng(2031);
    counting::SatEngine one;
    counting::SatPortfolio race(counting::SatPortfolio::usualSetups(3));
    int several = 0;
    for (int round = 0; round < 60; ++round) {
        const int bw = round % 3 == 0 ? 3 : 4;
        const int n = bw * bw;
        Board b = positionFor(bw, round, rng);
        for (int step = 0; step < 3; ++step) {
            one.load(b);
            race.load(b);
            for (int limit : {1, 2, 6}) {
                const Answer expected = ask(one, limit);
                ASSERT_NO_FATAL_FAILURE(expectSameCount(b, expected, ask(race, limit), limit)) << "round " << round;
                if (limit == 2 && expected.result.completions == 2) ++several;
            }
            std::uniform_int_distribution<int> any(0, n - 1);
            const int cell = any(rng) * n + any(rng);
            const int value = any(rng);
            const Answer expected = ask(one, 2, cell, value);
            const Answer got = ask(race, 2, cell, value);
            ASSERT_EQ(got.result.completions, expected.result.completions) << "round " << round << " cell " << cell;
            for (const Grid& g : got.found) ASSERT_EQ(g[static_cast<std::size_t>(cell)], value);
            // A later position of the same search: one more value placed.
            const int x = any(rng), y = any(rng);
            if (b.Arr[x][y].Cand != 0) b.SetValue(x, y, lowestValue(b.Arr[x][y].Cand));
        }
    }
    EXPECT_GT(several, 20);  // races that had to find two different completions
}

// A race stops every solver on cancel, reports the count cancelled, and answers again afterwards.
TEST(SatEngine, RacingSolversStopOnCancel) {
    Board empty;
    empty.ClrArray(Kind::Tetradoku);
    counting::SatPortfolio race(counting::SatPortfolio::usualSetups(2));
    race.load(empty);
    expectCancelEndsALongCount(race);
}

// The search with every 16 x 16 and 25 x 25 count on the satisfiability solver against the plain
// level-by-level search, on boards with several completions or none that the plain search settles
// quickly; with one solver and with three racing (every other pair of rounds).
TEST(SatEngine, SearchOnItMatchesThePlainSearch) {
    struct Family {
        int bw;
        int keepLow;
        int keepHigh;
        int count;
    };
    constexpr Family kFamilies[] = {{4, 150, 190, 60}, {5, 480, 560, 16}};
    constexpr long kTrialBudget = 1500;
    const long usual = setBranchingsBeforeSat(0);
    const int usualSolvers = setSatSolvers(1);
    std::mt19937_64 rng(2030);
    int compared = 0;
    for (const Family& f : kFamilies) {
        std::uniform_int_distribution<int> keep(f.keepLow, f.keepHigh);
        for (int round = 0; round < f.count; ++round) {
            const bool diagonal = round % 2 == 1;
            setSatSolvers(round / 2 % 2 == 0 ? 1 : 3);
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
    setSatSolvers(usualSolvers);
    EXPECT_GT(compared, 40);
}

// The empty 16 x 16 board has far more completions than a budget of a few conflicts or a
// cancelled count lets it find.
TEST(SatEngine, TellsASpentBudgetAndACancelApartFromACount) {
    constexpr int kMany = 1'000'000;
    Board empty;
    empty.ClrArray(Kind::Tetradoku);
    counting::SatEngine sat;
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

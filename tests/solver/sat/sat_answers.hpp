#pragma once
// What the tests of the satisfiability back ends share: a count's answer with its completions in
// one order, whether a grid completes a position, two answers to the same count compared, the
// random positions they are asked on, and a check that a cancel ends a long count.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "board/grid_check.hpp"
#include "support/random_boards.hpp"
#include "support/search_boards.hpp"
#include "solver/counting/counter_engine.hpp"

namespace rastrix::test {

using counting::CountResult;
using counting::Grid;
using Engine = counting::CounterEngine;

struct Answer {
    CountResult result;
    std::vector<Grid> found;
};

inline Answer ask(Engine& engine, int limit, std::optional<counting::CellValue> only = std::nullopt) {
    Answer a;
    a.result = engine.count({.limit = limit, .only = only, .found = &a.found});
    std::sort(a.found.begin(), a.found.end());
    return a;
}

// Whether g fills the position: the placed values kept, each empty cell one of its candidates,
// every rule kept (the diagonal one when on).
inline bool completes(const Board& b, const Grid& g) {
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
inline void expectSameCount(const Board& b, const Answer& expected, const Answer& got, int limit) {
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

// A random position of the kind for round `round`: dense ones, sparse ones, some with struck
// candidates, every other one with the diagonal rule.
inline Board positionFor(int bw, int round, std::mt19937_64& rng) {
    const bool diagonal = round % 2 == 1;
    const int n = bw * bw;
    if (round % 3 == 0) {
        std::uniform_real_distribution<double> density(bw == 3 ? 0.2 : 0.45, 0.8);
        return randomPosition(bw, density(rng), rng, diagonal);
    }
    std::uniform_int_distribution<int> keep(bw == 3 ? 20 : 130, bw == 3 ? 45 : 200);
    return sparsePosition(bw, keep(rng), round % 4 == 1 ? 2 * n / 3 : 0, diagonal, rng);
}

// How often counts that agreed found something worth agreeing on.
struct Agreement {
    int twoOfTwo = 0;  // counts up to two that found two completions
    int several = 0;   // counts up to six that found two to five, all there are
    int unique = 0;    // counts up to two that found one
};

// Counts asked of `other(round)` against the same counts asked of `one`: the same number, and the
// same completions whenever a count finds all there are. Positions of both small kinds, three of
// one search in a row (each a value more placed, asked on the kept formulas), limits 1, 2 and 6,
// and counts with one cell fixed.
template <class Other>
Agreement expectCountsLikeOne(Engine& one, Other other, int rounds, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    Agreement agreed;
    for (int round = 0; round < rounds; ++round) {
        const int bw = round % 3 == 0 ? 3 : 4;
        const int n = bw * bw;
        Engine& engine = other(round);
        Board b = positionFor(bw, round, rng);
        for (int step = 0; step < 3; ++step) {
            one.load(b);
            engine.load(b);
            for (int limit : {1, 2, 6}) {
                const Answer expected = ask(one, limit);
                EXPECT_NO_FATAL_FAILURE(expectSameCount(b, expected, ask(engine, limit), limit))
                    << "round " << round << " step " << step;
                const int found = expected.result.completions;
                if (limit == 2 && found == 2) ++agreed.twoOfTwo;
                if (limit == 2 && found == 1) ++agreed.unique;
                if (limit == 6 && found >= 2 && found < 6) ++agreed.several;
            }
            std::uniform_int_distribution<int> any(0, n - 1);
            const int cell = any(rng) * n + any(rng);
            const int value = any(rng);
            const Answer expected = ask(one, 2, counting::CellValue{cell, value});
            const Answer got = ask(engine, 2, counting::CellValue{cell, value});
            EXPECT_EQ(got.result.completions, expected.result.completions) << "round " << round << " cell " << cell;
            for (const Grid& g : got.found) EXPECT_EQ(g[static_cast<std::size_t>(cell)], value);
            // A later position of the same search: one more value placed.
            const int x = any(rng), y = any(rng);
            if (b.Arr[x][y].Cand != 0) b.SetValue(x, y, lowestValue(b.Arr[x][y].Cand));
        }
    }
    return agreed;
}

// A count on the empty 16 x 16 board loaded in `engine`, far longer than the 50 ms after which
// it is cancelled, ends reporting itself cancelled; the engine then answers again.
inline void expectCancelEndsALongCount(counting::CounterEngine& engine) {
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

}  // namespace rastrix::test

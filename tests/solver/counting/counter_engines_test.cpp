// The 9 x 9 counting engine against the general one run on the same 9 x 9 positions: the same
// number of completions, the same completions whenever all of them are found, the same first
// completion in row order, and the same counts with one cell fixed.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "support/random_boards.hpp"
#include "support/search_boards.hpp"
#include "solver/counting/kind_engine.hpp"
#include "solver/counting/sudoku_engine.hpp"

namespace rastrix {
namespace {

using counting::BranchOrder;
using counting::CellValue;
using counting::Grid;
using Engine = counting::CounterEngine;

struct Answer {
    int completions;
    std::vector<Grid> found;
};

Answer ask(Engine& engine, int limit, BranchOrder order, std::optional<CellValue> only = std::nullopt) {
    Answer a;
    a.completions = engine.count({.limit = limit, .order = order, .only = only, .found = &a.found}).completions;
    std::sort(a.found.begin(), a.found.end());
    return a;
}

// Positions of every sort the counter meets: dense and sparse, with the diagonal rule or not,
// with stray values and struck candidates that may leave no completion at all.
Board positionFor(int round, std::mt19937_64& rng) {
    const bool diagonal = round % 3 == 0;
    if (round % 2 == 0) {
        std::uniform_real_distribution<double> density(0.2, 0.7);
        return test::randomPosition(3, density(rng), rng, diagonal);
    }
    std::uniform_int_distribution<int> keep(22, 45);
    return test::sparsePosition(3, keep(rng), round % 4 == 1 ? 6 : 0, diagonal, rng);
}

TEST(CounterEngines, NineByNineEngineCountsLikeTheGeneralOne) {
    constexpr int kLimit = 40;
    std::mt19937_64 rng(121215);
    counting::SudokuEngine nine;
    counting::KindEngine<3> general;
    int enumerated = 0;  // positions whose completions were all found, more than one of them
    int withoutCompletion = 0;
    for (int round = 0; round < 1000; ++round) {
        const Board b = positionFor(round, rng);
        nine.load(b);
        general.load(b);

        const Answer fast = ask(nine, kLimit, BranchOrder::MostConstrained);
        const Answer plain = ask(general, kLimit, BranchOrder::MostConstrained);
        ASSERT_EQ(fast.completions, plain.completions) << "round " << round;
        ASSERT_EQ(static_cast<int>(fast.found.size()), fast.completions) << "round " << round;
        if (fast.completions < kLimit) {
            ASSERT_EQ(fast.found, plain.found) << "round " << round;
        }
        if (fast.completions == 0) ++withoutCompletion;
        if (fast.completions > 1 && fast.completions < kLimit) ++enumerated;

        const Answer firstFast = ask(nine, 1, BranchOrder::RowOrder);
        const Answer firstPlain = ask(general, 1, BranchOrder::RowOrder);
        ASSERT_EQ(firstFast.found, firstPlain.found) << "round " << round;

        std::uniform_int_distribution<int> any(0, 8);
        for (int probe = 0; probe < 3; ++probe) {
            const int cell = any(rng) * 9 + any(rng);
            if (b.Arr[cell % 9][cell / 9].Value >= 0) continue;
            const int value = any(rng);
            ASSERT_EQ(ask(nine, 2, BranchOrder::MostConstrained, CellValue{cell, value}).completions,
                      ask(general, 2, BranchOrder::MostConstrained, CellValue{cell, value}).completions)
                << "round " << round << " cell " << cell << " value " << value;
        }
    }
    // The positions reach every kind of answer, so agreeing was not trivial.
    EXPECT_GT(enumerated, 20);
    EXPECT_GT(withoutCompletion, 20);
}

}  // namespace
}  // namespace rastrix

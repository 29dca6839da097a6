// The completion counter against a plain row-order count, on positions of both small kinds with
// and without the diagonal rule, some with struck candidates.

#include <gtest/gtest.h>

#include <random>

#include "board_fixtures.hpp"
#include "literal_backtrack.hpp"
#include "literal_passes.hpp"
#include "search_boards.hpp"
#include "solver/completion_counter.hpp"

namespace rastrix {
namespace {

// The grid is stored row by row while Arr is indexed column first: on a 9 x 9 board the cell x =
// 2, y = 1 goes to index 11. Values count from 0.
Grid gridOf(const Board& b) {
    const int n = b.size();
    Grid g(static_cast<std::size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) g[static_cast<std::size_t>(y * n + x)] = static_cast<std::int8_t>(b.Arr[x][y].Value);
    return g;
}

TEST(CompletionCounter, CountsLikeAPlainSearch) {
    std::mt19937_64 rng(77);
    CompletionCounter counter;
    for (int round = 0; round < 600; ++round) {
        // The remainders of the round number mix the settings. Round 21, for example, is a 9 x 9
        // board with six struck candidates and the diagonal rule, taken forward by the plain logic
        // pass first.
        const int bw = round % 5 == 0 ? 4 : 3;
        std::uniform_int_distribution<int> keep(bw == 3 ? 24 : 150, bw == 3 ? 50 : 200);
        Board b = test::sparsePosition(bw, keep(rng), round % 3 == 0 ? 6 : 0, round % 2 == 1, rng);
        if (round % 4 == 1) literal::fastAutoSolve(b);
        counter.load(b);
        // Both counts stop at 3, so an expected 3 means three or more.
        const int expected = literal::countCompletions(b, 3);
        std::vector<Grid> found;
        ASSERT_EQ(counter.count(3, BranchOrder::MostConstrained, -1, -1, &found), expected) << "round " << round;
        ASSERT_EQ(static_cast<int>(found.size()), expected);
        for (const Grid& g : found) {
            Board filled = b;
            for (int y = 0; y < b.size(); ++y)
                for (int x = 0; x < b.size(); ++x)
                    if (filled.Arr[x][y].Value < 0) filled.Arr[x][y] = {g[static_cast<std::size_t>(y * b.size() + x)], 0};
            // A full grid that keeps the rules has exactly one completion, itself; a count of 0
            // would expose a wrong grid.
            ASSERT_EQ(literal::countCompletions(filled, 2), 1) << "round " << round;
        }
        found.clear();
        // With limit 1 in row order, the completion found must be the very one the plain row-order
        // search reaches first, not just a valid one.
        ASSERT_EQ(counter.count(1, BranchOrder::RowOrder, -1, -1, &found), expected > 0 ? 1 : 0);
        Board first = b;
        if (literal::completeInRowOrder(first)) {
            ASSERT_EQ(found.front(), gridOf(first)) << "round " << round;
        }
    }
}

TEST(CompletionCounter, CountsWithOneCellFixed) {
    std::mt19937_64 rng(78);
    CompletionCounter counter;
    for (int round = 0; round < 200; ++round) {
        Board b = test::sparsePosition(3, 30, 0, round % 2 == 1, rng);
        counter.load(b);
        std::uniform_int_distribution<int> any(0, 8);
        const int x = any(rng);
        const int y = any(rng);
        const int v = any(rng);
        Board fixed = b;
        fixed.SetValue(x, y, v);
        // If the cell does not hold v after SetValue, as when another value was already placed
        // there, no completion has v in it and 0 is expected.
        const int expected = fixed.Arr[x][y].Value == v ? literal::countCompletions(fixed, 2) : 0;
        // The cell is passed as its row-by-row index and the value counted from 0, so both match
        // the layout of Grid.
        ASSERT_EQ(counter.count(2, BranchOrder::MostConstrained, y * 9 + x, v), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace rastrix

// The engine's passes and solving loop against their literal transcriptions, on random
// positions of every kind, cell for cell.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "support/board_fixtures.hpp"
#include "files/puzzle_format.hpp"
#include "files/text_file.hpp"
#include "support/literal_passes.hpp"
#include "support/random_boards.hpp"
#include "solver/logic_loop.hpp"
#include "solver/techniques.hpp"

namespace rastrix {
namespace {

struct PassPair {
    const char* name;
    std::function<void(Board&)> engine;
    std::function<void(Board&)> oracle;
};

const PassPair kPairs[] = {
    {"rowcol", [](Board& b) { rowColPass(b); }, literal::rowColPass},
    {"twin", [](Board& b) { twinPass(b); }, literal::twinPass},
    {"block", [](Board& b) { blockPass(b); }, literal::blockPass},
    {"loop", [](Board& b) { FastAutoSolveSilent(b); }, literal::fastAutoSolve},
};

TEST(PassesDifferential, MatchTheLiteralPassesOnRandomPositions) {
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> density(0.05, 0.8);
    for (int bw : {3, 4, 5}) {
        const int rounds = bw == 3 ? 600 : bw == 4 ? 250 : 80;
        for (int round = 0; round < rounds; ++round) {
            const Board start = test::randomPosition(bw, density(rng), rng, round % 3 == 0);
            // Also the position once the block and pair passes have worked on it: most units
            // then change nothing on their next visit, and the few that still do must be found.
            Board worked = start;
            literal::blockPass(worked);
            literal::twinPass(worked);
            for (const Board* from : std::array<const Board*, 2>{&start, &worked})
                for (const PassPair& p : kPairs) {
                    Board fast = *from;
                    Board slow = *from;
                    p.engine(fast);
                    p.oracle(slow);
                    ASSERT_TRUE(test::sameState(fast, slow))
                        << p.name << " edge " << bw * bw << " round " << round << (from == &worked ? " worked" : "");
                }
        }
    }
}

// A puzzle on which the loop would go on placing values beyond its last iteration: the example
// 25 x 25 puzzle without its given K in row 4, column 3 (counted from 1) needs 24 iterations, so
// the loop must stop with cells open exactly where the literal loop stops.
TEST(PassesDifferential, LoopStopsAtItsLastIterationOnALongPuzzle) {
    TextLines lines;
    std::string error;
    ASSERT_TRUE(readLines(std::string(RASTRIX_EXAMPLES) + "/pentadoku.txt", lines, error)) << error;
    std::string row4(at(lines, 4));
    ASSERT_EQ(row4.substr(0, 3), "W K");
    row4[2] = ' ';
    lines.replace(4, row4);
    Board start;
    start.ClrArray(Kind::Pentadoku);
    DebugList debug;
    ASSERT_EQ(LoadSinglePuzzle(start, lines, debug), PuzzleRead::Read);

    Board fast = start;
    Board slow = start;
    FastAutoSolveSilent(fast);
    literal::fastAutoSolve(slow);
    EXPECT_TRUE(test::sameState(fast, slow));
    EXPECT_EQ(fast.KV, 110) << "cells left open after the last iteration";
    EXPECT_TRUE(fast.ValueChanged) << "the last iteration still placed values";
}

}  // namespace
}  // namespace rastrix

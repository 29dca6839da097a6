// The search's shortcuts on positions where the solving loop has nothing left to do, against the
// loop itself, on such random positions of every kind: the test of a placement that leaves the
// loop idle, and the passes that skip the units where no change since then can act.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "support/random_boards.hpp"
#include "solver/logic_loop.hpp"
#include "solver/logic/quiet_placement.hpp"
#include "solver/techniques.hpp"

namespace rastrix {
namespace {

// The position after the solving loop has run until it changes nothing.
Board settled(Board b) {
    for (;;) {
        const Board before = b;
        FastAutoSolveSilent(b);
        if (test::sameState(before, b)) return b;
    }
}

TEST(QuietPlacement, ClaimsIdleOnlyWhereTheLoopChangesNothing) {
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> density(0.15, 0.7);
    int idle = 0;
    int acting = 0;
    int missed = 0;
    for (int bw : {3, 4, 5}) {
        const int rounds = bw == 3 ? 300 : bw == 4 ? 60 : 16;
        for (int round = 0; round < rounds; ++round) {
            const Board start = settled(test::randomPosition(bw, density(rng), rng, round % 5 == 0));
            const int n = bw * bw;
            logic::QuietPlacements quiet;
            quiet.load(start);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    for (int v : valuesOf(start.Arr[x][y].Cand)) {
                        const bool claimed = quiet.leavesLoopIdle(x, y, v);
                        Board placed = start;
                        placed.SetValue(x, y, v);
                        placed.ValueChanged = false;
                        Board looped = placed;
                        FastAutoSolveSilent(looped);
                        const bool unchanged = test::sameState(placed, looped);
                        if (claimed) {
                            ASSERT_TRUE(unchanged) << "edge " << n << " round " << round << " cell " << x << ","
                                                   << y << " value " << v;
                            ASSERT_FALSE(start.Diagonale);
                            ++idle;
                        }
                        if (!unchanged) ++acting;
                        if (unchanged && !claimed && !start.Diagonale) ++missed;
                    }
        }
    }
    // Both answers occur, so the comparison above tests the shortcut on either side.
    EXPECT_GT(idle, 1000);
    EXPECT_GT(acting, 1000);
    // And it recognises nearly every placement that leaves the loop idle (96.8 % here when
    // written; the rest are mostly identical pairs that take nothing away).
    EXPECT_LT(missed * 20, idle + missed) << missed << " of " << idle + missed << " idle placements not recognised";
}

// The idle position with the cells that differ on the board, cell by cell.
IdlePosition changesOn(const Board& board, const Board& idle) {
    IdlePosition changes{idle, {}, {}};
    for (int y = 0; y < board.size(); ++y)
        for (int x = 0; x < board.size(); ++x)
            if (board.Arr[x][y].Cand != idle.Arr[x][y].Cand) {
                changes.rowCells.at(y) |= std::uint32_t{1} << x;
                changes.columnCells.at(x) |= std::uint32_t{1} << y;
            }
    return changes;
}

// Each pass given the idle position, with the changed units known or not.
template <void (*pass)(Board&, const IdlePosition*)>
void passKnowingChanges(Board& b, const Board* idle) {
    if (idle == nullptr) return pass(b, nullptr);
    const IdlePosition changes = changesOn(b, *idle);
    pass(b, &changes);
}
template <void (*pass)(Board&, const IdlePosition*)>
void passNotKnowingChanges(Board& b, const Board* idle) {
    if (idle == nullptr) return pass(b, nullptr);
    const IdlePosition unknown{*idle};
    pass(b, &unknown);
}

// After a placement on an idle position, each pass and the loop given that position leave the
// board as they leave it without.
TEST(QuietPlacement, PassesGivenTheIdlePositionActAsWithout) {
    using Pass = void (*)(Board&, const Board*);
    const std::pair<const char*, Pass> passes[] = {{"rowcol", passKnowingChanges<rowColPass>},
                                                   {"twin", passKnowingChanges<twinPass>},
                                                   {"block", passKnowingChanges<blockPass>},
                                                   {"rowcol, changes unknown", passNotKnowingChanges<rowColPass>},
                                                   {"twin, changes unknown", passNotKnowingChanges<twinPass>},
                                                   {"block, changes unknown", passNotKnowingChanges<blockPass>},
                                                   {"loop", FastAutoSolveSilent}};
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> density(0.15, 0.7);
    int changed = 0;
    for (int bw : {3, 4, 5}) {
        const int rounds = bw == 3 ? 300 : bw == 4 ? 100 : 30;
        for (int round = 0; round < rounds; ++round) {
            const Board idle = settled(test::randomPosition(bw, density(rng), rng));
            const int n = bw * bw;
            std::uniform_int_distribution<int> any(0, n * n - 1);
            for (int placement = 0; placement < 8; ++placement) {
                const int cell = any(rng);
                const Mask cand = idle.Arr[cell % n][cell / n].Cand;
                if (cand == 0) continue;
                Board start = idle;
                start.SetValue(cell % n, cell / n, lowestValue(cand));
                for (const auto& [name, pass] : passes) {
                    Board with = start;
                    Board without = start;
                    pass(with, &idle);
                    pass(without, nullptr);
                    ASSERT_TRUE(test::sameState(with, without))
                        << name << " edge " << n << " round " << round << " cell " << cell;
                    if (!test::sameState(without, start)) ++changed;
                }
            }
        }
    }
    EXPECT_GT(changed, 1000);  // the passes had work to do, not only units to skip
}

}  // namespace
}  // namespace rastrix

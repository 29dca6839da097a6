// The completion counter against a plain row-order count, on positions of both small kinds with
// and without the diagonal rule, some with struck candidates.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <random>

#include "board/grid_check.hpp"
#include "support/board_fixtures.hpp"
#include "support/literal_backtrack.hpp"
#include "support/literal_passes.hpp"
#include "support/random_boards.hpp"
#include "support/search_boards.hpp"
#include "solver/completion_counter.hpp"

namespace rastrix {
namespace {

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
        const int bw = round % 5 == 0 ? 4 : 3;
        std::uniform_int_distribution<int> keep(bw == 3 ? 24 : 150, bw == 3 ? 50 : 200);
        Board b = test::sparsePosition(bw, keep(rng), round % 3 == 0 ? 6 : 0, round % 2 == 1, rng);
        if (round % 4 == 1) literal::fastAutoSolve(b);
        counter.load(b);
        const int expected = literal::countCompletions(b, 3);
        std::vector<Grid> found;
        ASSERT_EQ(counter.count({.limit = 3, .found = &found}).completions, expected) << "round " << round;
        ASSERT_EQ(static_cast<int>(found.size()), expected);
        // A guide changes the order in which completions come, never how many: a full grid of the
        // kind that is no completion, and one that is.
        const std::vector<int> shuffled = test::shuffledGrid(bw, rng);
        std::vector<Grid> guides = {Grid(shuffled.begin(), shuffled.end())};
        if (expected > 0) guides.push_back(found.back());
        for (const Grid& guide : guides)
            ASSERT_EQ(counter.count({.limit = 3, .guide = &guide}).completions, expected) << "round " << round;
        for (const Grid& g : found) {
            Board filled = b;
            for (int y = 0; y < b.size(); ++y)
                for (int x = 0; x < b.size(); ++x)
                    if (filled.Arr[x][y].Value < 0) filled.Arr[x][y] = {g[static_cast<std::size_t>(y * b.size() + x)], 0};
            ASSERT_EQ(literal::countCompletions(filled, 2), 1) << "round " << round;
        }
        found.clear();
        ASSERT_EQ(counter.count({.limit = 1, .order = BranchOrder::RowOrder, .found = &found}).completions, expected > 0 ? 1 : 0);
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
        const int expected = fixed.Arr[x][y].Value == v ? literal::countCompletions(fixed, 2) : 0;
        ASSERT_EQ(counter.count({.limit = 2, .only = CellValue{y * 9 + x, v}}).completions, expected) << "round " << round;
    }
}

// The tally of each cell's values, up to two completions, against all completions counted one by
// one; then again with some completions tallied beforehand (the count must not tally them again)
// and some slots marked as not wanted (the count must leave them as they are).
// Grids handed back are written over whole by later counts; grids of another size are not
// taken back at all.
TEST(CompletionCounter, RecycledGridsComeBackAsTheCompletionsMet) {
    std::mt19937_64 rng(80);
    CompletionCounter counter;
    for (int round = 0; round < 60; ++round) {
        Board b = test::sparsePosition(3, 26, round % 3 == 0 ? 6 : 0, round % 2 == 1, rng);
        counter.load(b);
        std::vector<Grid> first;
        const int met = counter.count({.limit = 4, .found = &first}).completions;
        std::vector<Grid> spent = first;
        for (Grid& g : spent) std::fill(g.begin(), g.end(), std::int8_t{-7});
        spent.emplace_back(256, std::int8_t{3});
        spent.emplace_back(80, std::int8_t{5});
        counter.recycle(spent);
        ASSERT_TRUE(spent.empty());
        std::vector<Grid> again;
        ASSERT_EQ(counter.count({.limit = 4, .found = &again}).completions, met) << "round " << round;
        ASSERT_EQ(again, first) << "round " << round;
    }
}

TEST(CompletionCounter, TalliesEveryValueUpToTwo) {
    constexpr int kAll = 3000;
    std::mt19937_64 rng(79);
    CompletionCounter counter;
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<int> keep(26, 45);
        Board b = test::sparsePosition(3, keep(rng), round % 3 == 0 ? 4 : 0, round % 2 == 1, rng);
        if (round % 4 == 1) literal::fastAutoSolve(b);
        counter.load(b);
        std::vector<Grid> all;
        if (counter.count({.limit = kAll, .found = &all}).completions >= kAll) continue;
        std::vector<std::int8_t> expected(81 * 9, 0);
        for (const Grid& g : all)
            for (int c = 0; c < 81; ++c) {
                std::int8_t& t = expected[static_cast<std::size_t>(c * 9 + g[static_cast<std::size_t>(c)])];
                if (t < 2) ++t;
            }
        for (const bool seeded : {false, true}) {
            std::vector<Grid> found;
            std::vector<std::int8_t> tally(81 * 9, 0);
            std::vector<std::int8_t> wanted = expected;
            if (seeded) {
                std::shuffle(all.begin(), all.end(), rng);
                for (std::size_t i = 0; i < all.size() && i < 3; ++i) {
                    found.push_back(all[i]);
                    for (int c = 0; c < 81; ++c) {
                        std::int8_t& t = tally[static_cast<std::size_t>(c * 9 + all[i][static_cast<std::size_t>(c)])];
                        if (t < 2) ++t;
                    }
                }
                std::uniform_int_distribution<int> slot(0, 81 * 9 - 1);
                for (int k = 0; k < 40; ++k) wanted[static_cast<std::size_t>(slot(rng))] = 2;
                for (std::size_t i = 0; i < wanted.size(); ++i)
                    if (wanted[i] == 2 && expected[i] < 2) tally[i] = 2;
            }
            const std::size_t seeds = found.size();
            const CountResult r = counter.count({.found = &found, .tally = &tally});
            ASSERT_TRUE(r.exact());
            ASSERT_EQ(tally, wanted) << "round " << round << (seeded ? " seeded" : "");
            ASSERT_EQ(static_cast<std::size_t>(r.completions), found.size() - seeds);
            std::vector<Grid> met(found.begin(), found.end());
            std::sort(met.begin(), met.end());
            ASSERT_EQ(std::adjacent_find(met.begin(), met.end()), met.end()) << "a completion tallied twice";
            for (const Grid& g : met) ASSERT_NE(std::find(all.begin(), all.end(), g), all.end());
        }
        ++compared;
    }
    EXPECT_GT(compared, 150);
}

// loopMayFill may refuse a value only where the solving loop, run after the value is placed, does
// not end on a valid full board: on positions as a search meets them (the loop run first), every
// value of every open cell, the loop being the plain one the tests keep.
TEST(CompletionCounter, LoopMayFillWhereverTheSolvingLoopFills) {
    std::mt19937_64 rng(2026);
    CompletionCounter counter;
    int filled = 0;
    int refused = 0;
    for (int round = 0; round < 96; ++round) {
        const int bw = round % 3 == 0 ? 5 : 4;
        const int n = bw * bw;
        // Dense enough that single placements often let the loop finish the board.
        std::uniform_int_distribution<int> keep(n * n * 45 / 100, n * n * 65 / 100);
        Board b = test::sparsePosition(bw, keep(rng), round % 4 == 0 ? 8 : 0, round % 2 == 1, rng);
        literal::fastAutoSolve(b);
        if (b.KV == 0 || b.contradiction()) continue;
        counter.load(b);
        for (int c = 0; c < n * n; ++c)
            for (int v : valuesOf(b.Arr[c % n][c / n].Cand)) {
                Board trial = b;
                trial.SetValue(c % n, c / n, v);
                literal::fastAutoSolve(trial);
                const bool fills = trial.KV == 0 && isSolvedGrid(trial);
                const bool may = counter.loopMayFill(c, v);
                filled += fills ? 1 : 0;
                refused += may ? 0 : 1;
                ASSERT_TRUE(may || !fills) << "round " << round << ", cell " << c << ", value " << v;
            }
    }
    // Both answers came up, or the test shows nothing.
    EXPECT_GT(filled, 50);
    EXPECT_GT(refused, 5000);
}

// A 16 x 16 position as the solving loop leaves it, where singles and locked candidates alone
// stall after each of three values that the loop, placing it, takes to a full board: only the
// naked pairs and triples show loopMayFill that it may.
TEST(CompletionCounter, LoopMayFillWithPairsAndTriples) {
    const char* const rows[] = {
        "H..C.DA.EGBN.OLJ",
        "......FHAIDM.G.E",
        "IADM.BEGJOPLKH.F",
        ".E...PJOFHKCDI.A",
        "A...O.PEKJ.H...D",
        "E...H.KJDFMI.A..",
        "FDMIGNBAPELOCJHK",
        "J..H.MDFBA.G.E..",
        "...AEOLB..HJ...M",
        "KM.FAGN.LBOEH.JC",
        "BLOEJHC.M.IFG.AN",
        "..H.F.M...GAOBEL",
        ".HJPKFIC.MADE...",
        "M.ADBEON.LJP....",
        "...KDAGM.NEBJ...",
        "..EBPJHL.CFKAMDG"
    };
    // The candidates of the empty cells, in row order.
    const Mask candidates[] = {
        0x8420, 0x8420, 0x1100, 0x0500, 0x9000, 0xE800, 0xE602, 0xAC02, 0x6A00, 0x2804,
        0x0C04, 0xA002, 0xA006, 0x2004, 0x2004, 0x2840, 0x2842, 0x2840, 0x3800, 0x3002,
        0x2046, 0x2846, 0x2840, 0x0904, 0x2004, 0x3922, 0x2020, 0x3162, 0xE046, 0xA846,
        0x6840, 0x0804, 0xA802, 0xE042, 0xC002, 0xE404, 0xAC04, 0x0904, 0x2004, 0xA900,
        0xE100, 0xC100, 0xA04C, 0xA044, 0xA044, 0x2004, 0x8408, 0x8120, 0x8428, 0x8520,
        0x8100, 0x8108, 0x8008, 0x8408, 0x8408, 0x8408, 0xA00C, 0xA304, 0x2200, 0x0500,
        0x8508, 0x2004, 0x8408, 0x4840, 0x4040, 0x2800, 0x6002, 0x4002, 0x0164, 0x01C0,
        0x0120, 0x0424, 0x0520, 0x0180, 0x4804, 0x4124, 0x0924, 0x4180, 0x8824, 0xC120,
        0xC180, 0x6000, 0x6100, 0x4100,
    };
    Board b;
    b.ClrArray(Kind::Tetradoku);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (rows[y][x] != '.') b.SetValue(x, y, rows[y][x] - 'A');
    std::size_t next = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (b.Arr[x][y].Value < 0) b.Arr[x][y].Cand = candidates[next++];
    ASSERT_EQ(next, std::size(candidates));
    CompletionCounter counter;
    counter.load(b);
    for (const auto& [cell, value] : {std::pair{1, 15}, std::pair{17, 1}, std::pair{226, 11}}) {
        Board trial = b;
        trial.SetValue(cell % 16, cell / 16, value);
        literal::fastAutoSolve(trial);
        ASSERT_TRUE(trial.KV == 0 && isSolvedGrid(trial)) << "cell " << cell;
        EXPECT_TRUE(counter.loopMayFill(cell, value)) << "cell " << cell;
    }
}

// A loaded position narrowed in one empty cell answers exactly as the narrowed position loaded
// afresh: the same completions in the same order, the same tally, the same count with a cell
// fixed. Narrowed before and after the loaded position was first counted, on both kinds, with
// and without the diagonal rule; some narrowings leave the cell no value, or none with a
// completion.
TEST(CompletionCounter, ANarrowedLoadAnswersLikeAFreshOne) {
    std::mt19937_64 rng(80);
    CompletionCounter narrowedInPlace;
    CompletionCounter fresh;
    int compared = 0;
    for (int round = 0; round < 240; ++round) {
        const int bw = round % 6 == 0 ? 4 : 3;
        const int n = bw * bw;
        std::uniform_int_distribution<int> keep(bw == 3 ? 26 : 160, bw == 3 ? 45 : 200);
        Board b = test::sparsePosition(bw, keep(rng), round % 3 == 0 ? 4 : 0, round % 2 == 1, rng);
        if (round % 4 == 1) literal::fastAutoSolve(b);
        std::vector<int> empty;
        for (int c = 0; c < n * n; ++c)
            if (b.Arr[c % n][c / n].Value < 0 && b.Arr[c % n][c / n].Cand != 0) empty.push_back(c);
        if (empty.empty()) continue;
        const int cell = empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(rng)];
        const Mask cand = b.Arr[cell % n][cell / n].Cand;
        const Mask kept = round % 5 == 4 ? 0 : cand & static_cast<Mask>(rng());
        Board narrowed = b;
        narrowed.Arr[cell % n][cell / n].Cand = kept;

        narrowedInPlace.load(b);
        if (round % 2 == 0) narrowedInPlace.count({.limit = 2});  // the shared base is ready
        narrowedInPlace.loadNarrowed(b, cell, kept);
        fresh.load(narrowed);

        std::vector<Grid> inPlaceFound;
        std::vector<Grid> freshFound;
        const CountResult inPlace = narrowedInPlace.count({.limit = 50, .found = &inPlaceFound});
        ASSERT_EQ(inPlace.completions, fresh.count({.limit = 50, .found = &freshFound}).completions) << "round " << round;
        ASSERT_EQ(inPlaceFound, freshFound) << "round " << round;
        ASSERT_EQ(inPlace.completions, literal::countCompletions(narrowed, 50)) << "round " << round;
        const int fixedValue = std::countr_zero(cand);
        ASSERT_EQ(narrowedInPlace.count({.limit = 2, .only = CellValue{cell, fixedValue}}).completions,
                  fresh.count({.limit = 2, .only = CellValue{cell, fixedValue}}).completions)
            << "round " << round;
        if (bw == 3) {
            std::vector<std::int8_t> inPlaceTally(81 * 9, 0);
            std::vector<std::int8_t> freshTally(81 * 9, 0);
            inPlaceFound.clear();
            freshFound.clear();
            ASSERT_TRUE(narrowedInPlace.count({.found = &inPlaceFound, .tally = &inPlaceTally}).exact());
            ASSERT_TRUE(fresh.count({.found = &freshFound, .tally = &freshTally}).exact());
            ASSERT_EQ(inPlaceTally, freshTally) << "round " << round;
            ASSERT_EQ(inPlaceFound, freshFound) << "round " << round;
        }
        ++compared;
    }
    EXPECT_GT(compared, 200);
}

// A count cut short says why, apart from the completions it found: the branching budget ran out,
// or the caller cancelled. Empty boards have far more completions than either lets it find.
TEST(CompletionCounter, TellsASpentBudgetAndACancelApartFromACount) {
    constexpr int kMany = 1'000'000;
    for (const char* kind : {"sudoku", "tetradoku"}) {
        Board empty;
        empty.ClrArray(kind);
        CompletionCounter counter;
        counter.load(empty);

        const CountResult full = counter.count({.limit = 5});
        EXPECT_TRUE(full.exact()) << kind;
        EXPECT_EQ(full.completions, 5) << kind;

        const CountResult spent = counter.count({.limit = kMany, .budget = 50});
        EXPECT_TRUE(spent.budgetSpent) << kind;
        EXPECT_FALSE(spent.cancelled) << kind;
        EXPECT_FALSE(spent.exact()) << kind;
        EXPECT_LT(spent.completions, kMany) << kind;

        const std::atomic<bool> cancel{true};
        const CountResult stopped = counter.count({.limit = kMany, .cancel = &cancel});
        EXPECT_TRUE(stopped.cancelled) << kind;
        EXPECT_FALSE(stopped.budgetSpent) << kind;
        EXPECT_FALSE(stopped.exact()) << kind;
        EXPECT_LT(stopped.completions, kMany) << kind;

        // What was cut short leaves nothing behind for the next request.
        EXPECT_EQ(counter.count({.limit = 5}).completions, 5) << kind;
    }
}

}  // namespace
}  // namespace rastrix

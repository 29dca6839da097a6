#include <gtest/gtest.h>

#include <atomic>

#include "solver/ladder/candidate_fixtures.hpp"
#include "solver/ladder/forcing.hpp"
#include "solver/ladder/propagation.hpp"

namespace rastrix::ladder {
namespace {

using test::candidate;
using test::cellAt;
using test::emptyPosition;
using test::keepPlaces;
using test::keepValues;
using test::sorted;

TEST(LadderForcing, PropagationUsesSinglesAndIntersectionsOnly) {
    Position p = emptyPosition();
    keepValues(p, 1, 1, {1, 2});
    keepValues(p, 1, 2, {1, 3});
    Propagation run(p);
    // 1 at (1,1): (1,2) keeps only 3, a naked single.
    ASSERT_TRUE(run.assume(cellAt(p, 1, 1), 0));
    EXPECT_EQ(run.placed(), (std::vector<CellValue>{candidate(p, 1, 1, 1), candidate(p, 1, 2, 3)}));
    EXPECT_TRUE(run.excludes(cellAt(p, 2, 2), 2));
    // A candidate that is gone cannot be assumed.
    EXPECT_FALSE(run.assume(cellAt(p, 1, 1), 4));
    // Intersections: block 1 holds the 5 at (1,1), (1,3) or (2,3); a 4 at (2,3) keeps it to row 1,
    // so row 1 beyond the block loses it.
    Position q = emptyPosition();
    keepPlaces(q, 18, 5, {cellAt(q, 1, 1), cellAt(q, 1, 3), cellAt(q, 2, 3)});
    Propagation second(q);
    ASSERT_TRUE(second.assume(cellAt(q, 2, 3), 3));  // a 4 at (2,3) leaves the block's 5 in row 1
    EXPECT_TRUE(second.excludes(cellAt(q, 1, 9), 4));
    EXPECT_FALSE(second.excludes(cellAt(q, 3, 9), 4));
}

// (1,1) holds 1, 2 or 3; (1,2) and (1,3) hold 1 or 2: a 1 at (1,1) leaves (1,2) empty.
Position contradictionFixture() {
    Position p = emptyPosition();
    keepValues(p, 1, 1, {1, 2, 3});
    keepValues(p, 1, 2, {1, 2});
    keepValues(p, 1, 3, {1, 2});
    return p;
}

// (1,1) 1 2, (1,2) 1 3, (2,1) 2 3: either value of (1,1) fills the three cells with 1, 2, 3.
Position cellForcingFixture() {
    Position p = emptyPosition();
    keepValues(p, 1, 1, {1, 2});
    keepValues(p, 1, 2, {1, 3});
    keepValues(p, 2, 1, {2, 3});
    return p;
}

// Row 1 holds the 1 only at (1,1) or (1,2): either way the rest of block 1 loses it.
Position unitForcingFixture() {
    Position p = emptyPosition();
    keepPlaces(p, 0, 1, {cellAt(p, 1, 1), cellAt(p, 1, 2)});
    return p;
}

// (1,1) 1 5; (1,4) and (1,5) 2 3; (1,6) 1 2 3. A 1 at (1,1) leaves (1,6) with 2 and 3, and
// then either value of (1,4) empties a cell.
Position netFixture() {
    Position p = emptyPosition();
    keepValues(p, 1, 1, {1, 5});
    keepValues(p, 1, 4, {2, 3});
    keepValues(p, 1, 5, {2, 3});
    keepValues(p, 1, 6, {1, 2, 3});
    return p;
}

TEST(LadderForcing, ContradictionChainRemovesTheCandidateThatBreaksThePosition) {
    const Position p = contradictionFixture();
    const auto step = findContradictionChain(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->removals, (std::vector<CellValue>{candidate(p, 1, 1, 1)}));
    EXPECT_EQ(step->reason,
              "Angenommen, die 1 steht in Zeile 1, Spalte 1: daraus folgt 2 in Zeile 1, Spalte 3, und dann bleibt in "
              "Zeile 1, Spalte 2 kein Kandidat. Also fällt 1 in Zeile 1, Spalte 1 weg.");
}

TEST(LadderForcing, CellForcingChainKeepsWhatEveryCandidateLeadsTo) {
    const Position p = cellForcingFixture();
    const auto step = findCellForcingChain(p);
    ASSERT_TRUE(step);
    std::vector<CellValue> expected;
    // The rest of block 1 loses 1, 2 and 3; row 1 beyond it loses the 1 (at (1,1) or (1,2) in
    // either case), column 1 beyond it the 2.
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            if (!(y == 1 && x <= 2) && !(y == 2 && x == 1))
                for (int v = 1; v <= 3; ++v) expected.push_back(candidate(p, y, x, v));
    for (int x = 4; x <= 9; ++x) expected.push_back(candidate(p, 1, x, 1));
    for (int y = 4; y <= 9; ++y) expected.push_back(candidate(p, y, 1, 2));
    EXPECT_EQ(sorted(step->removals), sorted(expected));
    EXPECT_EQ(step->proof, (std::vector<CellValue>{candidate(p, 1, 1, 1), candidate(p, 1, 1, 2)}));
    EXPECT_EQ(step->reason.rfind("In Zeile 1, Spalte 1 steht eine von 1 und 2. Mit 1 in Zeile 1, Spalte 1 folgt 3 in Zeile 1, Spalte 2", 0), 0U)
        << step->reason;
}

TEST(LadderForcing, UnitForcingChainKeepsWhatEveryPlaceLeadsTo) {
    const Position p = unitForcingFixture();
    const auto step = findUnitForcingChain(p);
    ASSERT_TRUE(step);
    std::vector<CellValue> expected;
    for (int y = 2; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) expected.push_back(candidate(p, y, x, 1));
    EXPECT_EQ(sorted(step->removals), sorted(expected));
    EXPECT_EQ(step->units, (std::vector<int>{0}));
}

TEST(LadderForcing, ForcingNetSplitsOnATwoCandidateCellAfterTheFirstAssumption) {
    const Position p = netFixture();
    const auto step = findForcingNet(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->removals, (std::vector<CellValue>{candidate(p, 1, 1, 1)}));
    EXPECT_EQ(step->cells, (std::vector<int>{cellAt(p, 1, 1), cellAt(p, 1, 4)}));
    EXPECT_EQ(step->reason,
              "Angenommen, die 1 steht in Zeile 1, Spalte 1: dann bleiben in Zeile 1, Spalte 4 nur 2 und 3. Mit 2 in Zeile "
              "1, Spalte 4 folgt 3 in Zeile 1, Spalte 6, und dann bleibt in Zeile 1, Spalte 5 kein Kandidat; mit 3 in "
              "Zeile 1, Spalte 4 folgt 2 in Zeile 1, Spalte 6, und dann bleibt in Zeile 1, Spalte 5 kein Kandidat. "
              "Also fällt 1 in Zeile 1, Spalte 1 weg.");
    EXPECT_GE(step->tenths, 76);
    EXPECT_LE(step->tenths, 85);
    // The 1 at (1,1) breaks nothing by itself: a contradiction chain finds only the 2 at (1,6),
    // which empties (1,5) through (1,4).
    const auto chain = findContradictionChain(p);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->removals, (std::vector<CellValue>{candidate(p, 1, 6, 2)}));
}

// Each search finds its step while the flag is clear, and nothing once it is set: a path that
// is cancelled does not wait for the searches of its step.
TEST(LadderForcing, EverySearchStopsOnceCancelled) {
    using Search = std::optional<Step> (*)(const Position&, const std::atomic<bool>*);
    const struct {
        const char* name;
        Position position;
        Search search;
    } cases[] = {
        {"contradiction chain", contradictionFixture(), findContradictionChain},
        {"cell forcing chain", cellForcingFixture(), findCellForcingChain},
        {"unit forcing chain", unitForcingFixture(), findUnitForcingChain},
        {"forcing net", netFixture(), findForcingNet},
    };
    for (const auto& c : cases) {
        std::atomic<bool> cancel{false};
        EXPECT_TRUE(c.search(c.position, &cancel)) << c.name;
        cancel = true;
        EXPECT_FALSE(c.search(c.position, &cancel)) << c.name;
    }
}

}  // namespace
}  // namespace rastrix::ladder

#include <gtest/gtest.h>

#include "solver/ladder/als.hpp"
#include "solver/ladder/candidate_fixtures.hpp"
#include "solver/ladder/chains.hpp"

namespace rastrix::ladder {
namespace {

using test::candidate;
using test::cellAt;
using test::emptyPosition;
using test::keepPlaces;
using test::keepValues;
using test::sorted;

// Two cells with 1 and 2 that do not see each other, and the 2 of row 9 only below them.
Position wWing() {
    Position p = emptyPosition();
    keepValues(p, 1, 2, {1, 2});
    keepValues(p, 5, 8, {1, 2});
    keepPlaces(p, 8, 2, {cellAt(p, 9, 2), cellAt(p, 9, 8)});
    return p;
}

TEST(LadderChains, WWingRemovesTheOtherValueWhereBothCellsAreSeen) {
    const Position p = wWing();
    const auto step = findWWing(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(sorted(step->removals), sorted({candidate(p, 1, 8, 1), candidate(p, 5, 2, 1)}));
    EXPECT_EQ(step->units, (std::vector<int>{8}));
    EXPECT_NE(step->reason.find("In Zeile 9 steht die 2 nur in Zeile 9, Spalte 2 oder Zeile 9, Spalte 8"), std::string::npos)
        << step->reason;
    // Without the strong link (a third 2 in row 9) nothing follows.
    Position open = wWing();
    at(open.candidates, cellAt(open, 9, 5)) |= bitOf(1);
    EXPECT_FALSE(findWWing(open));
}

TEST(LadderChains, AlternatingChainMixesCellAndUnitLinks) {
    // The W-Wing is an alternating chain of five links through both kinds of strong link; a
    // chain on one value or through two-candidate cells alone does not reach it.
    const Position p = wWing();
    EXPECT_FALSE(findXChain(p));
    EXPECT_FALSE(findXYChain(p));
    const auto step = findAlternatingChain(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(sorted(step->removals), sorted({candidate(p, 1, 8, 1), candidate(p, 5, 2, 1)}));
    EXPECT_EQ(step->proof.size(), 6U);
    EXPECT_NE(step->reason.find(" → "), std::string::npos);
}

TEST(LadderChains, XYChainThroughFourCellsWithTwoCandidates) {
    Position p = emptyPosition();
    keepValues(p, 1, 1, {1, 2});
    keepValues(p, 1, 6, {2, 3});
    keepValues(p, 5, 6, {3, 4});
    keepValues(p, 5, 9, {4, 1});
    EXPECT_FALSE(findXChain(p));
    const auto step = findXYChain(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(sorted(step->removals), sorted({candidate(p, 1, 9, 1), candidate(p, 5, 1, 1)}));
    EXPECT_EQ(step->tenths, 68);
    EXPECT_EQ(step->proof.size(), 8U);
    EXPECT_EQ(step->reason.rfind("Wenn keine 1 in Zeile 1, Spalte 1 → 2 in Zeile 1, Spalte 1 → keine 2 in", 0), 0U)
        << step->reason;
    // One cell short of the chain (the last cell takes a third value) nothing follows.
    keepValues(p, 5, 9, {4, 1, 7});
    EXPECT_FALSE(findXYChain(p));
}

TEST(LadderChains, AlsXzJoinsTwoSetsByARestrictedCommonValue) {
    // A = {(1,1): 1 3}; B = {(5,1): 1 2, (5,5): 2 3} in row 5. The 1s see each other in column 1,
    // so the 3 stands in A or in B; (1,5) sees both 3s.
    Position p = emptyPosition();
    keepValues(p, 1, 1, {1, 3});
    keepValues(p, 5, 1, {1, 2});
    keepValues(p, 5, 5, {2, 3});
    const auto step = findAlsXz(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->removals, (std::vector<CellValue>{candidate(p, 1, 5, 3)}));
    EXPECT_EQ(step->cells.size(), 3U);
    // With a 1 in B that does not see A's 1, the 1 is no longer a restricted common value.
    keepValues(p, 5, 5, {1, 2, 3});
    EXPECT_FALSE(findAlsXz(p));
}

}  // namespace
}  // namespace rastrix::ladder

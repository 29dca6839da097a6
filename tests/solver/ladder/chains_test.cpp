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

// The 1 of row 4 only at (4,3) and (4,4), of column 4 only at (4,4) and (2,4), of row 2 only at
// (2,4) and the group (2,1) (2,3) of block 1.
Position groupedXChain() {
    Position p = emptyPosition();
    keepPlaces(p, 3, 1, {cellAt(p, 4, 3), cellAt(p, 4, 4)});
    keepPlaces(p, 9 + 3, 1, {cellAt(p, 4, 4), cellAt(p, 2, 4)});
    keepPlaces(p, 1, 1, {cellAt(p, 2, 1), cellAt(p, 2, 3), cellAt(p, 2, 4)});
    return p;
}

TEST(LadderChains, GroupedXChainLinksThroughTheValuesPlacesInABlockAndALine) {
    // Either (4,3) holds the 1, or (4,4) does, then not (2,4), so the group does: what sees
    // (4,3) and both cells of the group loses the 1.
    const Position p = groupedXChain();
    EXPECT_FALSE(findXChain(p));
    EXPECT_FALSE(findAlternatingChain(p));
    const auto step = findGroupedXChain(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->technique, Technique::GroupedXChain);
    EXPECT_EQ(step->tenths, 70);
    EXPECT_EQ(sorted(step->removals), sorted({candidate(p, 1, 3, 1), candidate(p, 3, 3, 1)}));
    EXPECT_EQ(step->reason,
              "Wenn keine 1 in Zeile 4, Spalte 3 → 1 in Zeile 4, Spalte 4 → keine 1 in Zeile 2, Spalte 4 → 1 in Zeile 2, "
              "Spalte 1 oder 3. Also steht 1 in Zeile 4, Spalte 3 oder 1 in Zeile 2, Spalte 1 oder 3; was beide sieht, "
              "fällt weg: 1 in Zeile 1, Spalte 3, 1 in Zeile 3, Spalte 3.");
    // A 1 at (2,2) too makes the group three cells, and the chain holds; a 1 at (2,7) leaves row
    // 2 without a strong link, and the chain breaks.
    Position wider = groupedXChain();
    at(wider.candidates, cellAt(wider, 2, 2)) |= bitOf(0);
    ASSERT_TRUE(findGroupedXChain(wider));
    at(wider.candidates, cellAt(wider, 2, 7)) |= bitOf(0);
    EXPECT_FALSE(findGroupedXChain(wider));
}

// (1,1) holds 1 or 2 and sees the 1s of block 2 in row 1, (1,4) and (1,5); block 2's other 1 is
// at (3,6), whose 2 pairs with the 2 at (8,6) in column 6. Either (1,1) holds 2, or it holds 1,
// block 2's 1 stands at (3,6), and column 6's 2 at (8,6).
Position groupedAlternatingChain() {
    Position p = emptyPosition();
    keepValues(p, 1, 1, {1, 2});
    keepPlaces(p, 18 + 1, 1, {cellAt(p, 1, 4), cellAt(p, 1, 5), cellAt(p, 3, 6)});
    keepValues(p, 3, 6, {1, 2, 3});
    keepPlaces(p, 9 + 5, 2, {cellAt(p, 3, 6), cellAt(p, 8, 6)});
    return p;
}

TEST(LadderChains, GroupedAlternatingChainMixesCellLinksAndGroups) {
    const Position p = groupedAlternatingChain();
    EXPECT_FALSE(findAlternatingChain(p));
    EXPECT_FALSE(findGroupedXChain(p));
    const auto step = findGroupedAlternatingChain(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->tenths, 71);
    EXPECT_EQ(sorted(step->removals), sorted({candidate(p, 8, 1, 2)}));
    EXPECT_NE(step->reason.find("1 in Zeile 1, Spalte 4 oder 5"), std::string::npos) << step->reason;
    // The proof names every cell of the group.
    for (const CellValue& c : {candidate(p, 1, 4, 1), candidate(p, 1, 5, 1)})
        EXPECT_NE(std::find(step->proof.begin(), step->proof.end(), c), step->proof.end());
}

}  // namespace
}  // namespace rastrix::ladder

#include <gtest/gtest.h>

#include "solver/ladder/candidate_fixtures.hpp"
#include "solver/ladder/chains.hpp"
#include "solver/ladder/single_value.hpp"

namespace rastrix::ladder {
namespace {

using test::candidate;
using test::cellAt;
using test::emptyPosition;
using test::keepPlaces;
using test::sorted;

// Value 1 keeps two places in row 1 (columns 1 and 7) and in a row of the next band (columns
// 1 and 8): the ends in column 1 see each other, so one of the far ends holds the 1.
Position skyscraper(Kind kind, bool diagonal, int secondRow) {
    Position p = emptyPosition(kind, diagonal);
    keepPlaces(p, 0, 1, {cellAt(p, 1, 1), cellAt(p, 1, 7)});
    keepPlaces(p, secondRow - 1, 1, {cellAt(p, secondRow, 1), cellAt(p, secondRow, 8)});
    return p;
}

TEST(LadderSingleValue, SkyscraperRemovesWhatSeesBothFarEndsOnEveryKind) {
    struct Case {
        Kind kind;
        bool diagonal;
        int secondRow;
        std::vector<std::array<int, 2>> removed;  // rows and columns that lose the 1
    };
    const std::vector<Case> cases = {
        // The far ends' blocks: each cell of one block in the other far end's column.
        {Kind::Sudoku, false, 5, {{2, 8}, {3, 8}, {4, 7}, {6, 7}}},
        {Kind::Sudoku, true, 5, {{2, 8}, {3, 8}, {4, 7}, {6, 7}}},
        {Kind::Tetradoku, false, 5, {{2, 8}, {3, 8}, {4, 8}, {6, 7}, {7, 7}, {8, 7}}},
        {Kind::Pentadoku, true, 7, {{2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 7}, {8, 7}, {9, 7}, {10, 7}}},
    };
    for (const Case& c : cases) {
        const Position p = skyscraper(c.kind, c.diagonal, c.secondRow);
        const auto step = findSkyscraper(p);
        ASSERT_TRUE(step) << facts(c.kind).edge;
        std::vector<CellValue> expected;
        for (const auto& [y, x] : c.removed) expected.push_back(candidate(p, y, x, 1));
        EXPECT_EQ(sorted(step->removals), sorted(expected)) << facts(c.kind).edge << " " << step->reason;
        EXPECT_TRUE(step->placements.empty());
        EXPECT_EQ(step->units, (std::vector<int>{0, c.secondRow - 1}));
        EXPECT_FALSE(findTwoStringKite(p)) << "two rows make a skyscraper, not a kite";
    }
}

TEST(LadderSingleValue, TwoStringKiteJoinsARowAndAColumnThroughABlock) {
    Position p = emptyPosition();
    keepPlaces(p, 0, 1, {cellAt(p, 1, 2), cellAt(p, 1, 7)});
    keepPlaces(p, 9 + 0, 1, {cellAt(p, 3, 1), cellAt(p, 8, 1)});
    EXPECT_FALSE(findSkyscraper(p));
    const auto step = findTwoStringKite(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->removals, (std::vector<CellValue>{candidate(p, 8, 7, 1)}));
    EXPECT_EQ(step->reason,
              "Die 1 steht in Zeile 1 nur in Zeile 1, Spalte 2 oder Zeile 1, Spalte 7, in Spalte 1 nur in Zeile 3, "
              "Spalte 1 oder Zeile 8, Spalte 1. Zeile 1, Spalte 2 und Zeile 3, Spalte 1 sehen sich, also steht die 1 "
              "in Zeile 1, Spalte 7 oder in Zeile 8, Spalte 1; in den Zellen, die beide sehen, fällt sie weg: Zeile 8, "
              "Spalte 7.");
    // The same pattern is the shortest X-chain: three links, 6.6.
    const auto chain = findXChain(p);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->removals, step->removals);
    EXPECT_EQ(chain->tenths, 66);
}

TEST(LadderSingleValue, EmptyRectangleWithAStrongLinkFromItsRow) {
    Position p = emptyPosition();
    // Block 1 holds the 1 only in row 2 and column 2; column 6 holds it only in rows 2 and 7.
    keepPlaces(p, 18 + 0, 1, {cellAt(p, 2, 1), cellAt(p, 1, 2), cellAt(p, 3, 2)});
    keepPlaces(p, 9 + 5, 1, {cellAt(p, 2, 6), cellAt(p, 7, 6)});
    const auto step = findEmptyRectangle(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->removals, (std::vector<CellValue>{candidate(p, 7, 2, 1)}));
    // Without the cross (a 1 also at row 1, column 1 of the block) there is no rectangle.
    Position open = emptyPosition();
    keepPlaces(open, 18 + 0, 1, {cellAt(open, 2, 1), cellAt(open, 1, 2), cellAt(open, 3, 2), cellAt(open, 1, 1)});
    keepPlaces(open, 9 + 5, 1, {cellAt(open, 2, 6), cellAt(open, 7, 6)});
    EXPECT_FALSE(findEmptyRectangle(open));
}

TEST(LadderSingleValue, SimpleColouringTrapAndWrap) {
    // Trap: 1 - 3 in row 1, 3 - 7 in column 3: block 1's cells off row 1 and column 3 see both
    // colours.
    {
        Position p = emptyPosition();
        keepPlaces(p, 0, 1, {cellAt(p, 1, 1), cellAt(p, 1, 3)});
        keepPlaces(p, 9 + 2, 1, {cellAt(p, 1, 3), cellAt(p, 7, 3)});
        const auto step = findSimpleColouring(p);
        ASSERT_TRUE(step);
        EXPECT_EQ(sorted(step->removals), sorted({candidate(p, 2, 1, 1), candidate(p, 2, 2, 1), candidate(p, 3, 1, 1),
                                                  candidate(p, 3, 2, 1)}));
    }
    // Wrap: (1,1) - (1,5) - (4,5) - (4,2) - (2,2): (1,1) and (2,2) share a colour and a block, so
    // that colour loses the 1.
    {
        Position p = emptyPosition();
        keepPlaces(p, 0, 1, {cellAt(p, 1, 1), cellAt(p, 1, 5)});
        keepPlaces(p, 9 + 4, 1, {cellAt(p, 1, 5), cellAt(p, 4, 5)});
        keepPlaces(p, 3, 1, {cellAt(p, 4, 5), cellAt(p, 4, 2)});
        keepPlaces(p, 9 + 1, 1, {cellAt(p, 4, 2), cellAt(p, 2, 2)});
        const auto step = findSimpleColouring(p);
        ASSERT_TRUE(step);
        EXPECT_EQ(sorted(step->removals), sorted({candidate(p, 1, 1, 1), candidate(p, 2, 2, 1), candidate(p, 4, 5, 1)}));
    }
}

}  // namespace
}  // namespace rastrix::ladder

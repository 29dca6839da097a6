#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/ladder/position_fixtures.hpp"
#include "solver/ladder/uniqueness.hpp"

namespace rastrix::ladder {
namespace {

using namespace test;

// Corners row 1 and 2, columns 1 and 4 (cells 0, 3, 9, 12): blocks 1 and 2.
Position rectangle(std::initializer_list<int> topLeft, std::initializer_list<int> topRight,
                   std::initializer_list<int> bottomLeft, std::initializer_list<int> bottomRight, bool diagonal = false) {
    Position p = openPosition(Kind::Sudoku, diagonal);
    p.oneCompletion = true;
    setCandidates(p, 0, topLeft);
    setCandidates(p, 3, topRight);
    setCandidates(p, 9, bottomLeft);
    setCandidates(p, 12, bottomRight);
    return p;
}

TEST(LadderUniqueness, RectangleTypeOneRemovesThePairFromTheFourthCorner) {
    Position p = rectangle({1, 2}, {1, 2}, {1, 2}, {1, 2, 5});
    const auto step = findUniqueRectangle(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(sorted(step->removals), removalsOf({12}, {1, 2}));
    EXPECT_EQ(step->reason,
              "Zeile 1, Spalte 1; Zeile 1, Spalte 4; Zeile 2, Spalte 1 und Zeile 2, Spalte 4 bilden ein Rechteck in "
              "zwei Blöcken mit den Kandidaten 2 und 3. Drei Ecken haben nur diese beiden; hätte auch Zeile 2, Spalte 4 "
              "nur 2 und 3, ließen sie sich im Rechteck tauschen, und das Rätsel hätte zwei Lösungen. Also fallen 2 und "
              "3 in Zeile 2, Spalte 4 weg.");
    // Without a shown single completion, or with a corner on a diagonal under the rule, nothing.
    p.oneCompletion = false;
    EXPECT_FALSE(findUniqueRectangle(p));
    EXPECT_FALSE(findUniqueRectangle(rectangle({1, 2}, {1, 2}, {1, 2}, {1, 2, 5}, true)));
}

TEST(LadderUniqueness, RectanglesInOneOrFourBlocksAreNoPattern) {
    // Rows 1 and 2, columns 1 and 2: one block. Rows 1 and 4, columns 1 and 4: four blocks.
    for (const std::vector<int>& corners : {std::vector<int>{0, 1, 9, 10}, std::vector<int>{0, 3, 27, 30}}) {
        Position p = openPosition(Kind::Sudoku);
        p.oneCompletion = true;
        for (int c : corners) setCandidates(p, c, {1, 2});
        setCandidates(p, corners.back(), {1, 2, 5});
        EXPECT_FALSE(findUniqueRectangle(p)) << corners[1];
    }
}

TEST(LadderUniqueness, RectangleTypeTwoRemovesTheExtraValueFromWhatSeesBothRoofs) {
    const auto step = findUniqueRectangle(rectangle({1, 2}, {1, 2}, {1, 2, 5}, {1, 2, 5}));
    ASSERT_TRUE(step);
    // The rest of row 2.
    EXPECT_EQ(sorted(step->removals), removalsOf({10, 11, 13, 14, 15, 16, 17}, 5));
    EXPECT_NE(step->reason.find("wäre keine von ihnen die 6, hätte das Rätsel zwei Lösungen"), std::string::npos)
        << step->reason;
}

TEST(LadderUniqueness, RectangleTypeFourRemovesTheOtherValueFromBothRoofs) {
    Position p = rectangle({1, 2}, {1, 2}, {1, 2, 5, 6}, {1, 2, 7});
    keepOnlyIn(p, 1, 1, {9, 12});  // in row 2 the 2 only in the roof corners
    const auto step = findUniqueRectangle(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(sorted(step->removals), removalsOf({9, 12}, 2));
    EXPECT_EQ(step->units, std::vector<int>{1});
}

TEST(LadderUniqueness, BugPlusOnePlacesTheValueWithoutWhichEveryCandidateHasTwoPlaces) {
    // A 9 x 9 position filled but for a rectangle of two blocks: three corners with 2 and 3, the
    // fourth with 2, 3 and 6. Without the 6 the rectangle is a deadly pattern.
    Position p = openPosition(Kind::Sudoku);
    for (Mask& m : p.candidates) m = 0;
    for (std::int8_t& v : p.value) v = 0;  // the values do not matter to the pattern, only the candidates
    for (int c : {0, 3, 9, 12}) at(p.value, c) = -1;
    setCandidates(p, 0, {1, 2});
    setCandidates(p, 3, {1, 2});
    setCandidates(p, 9, {1, 2});
    setCandidates(p, 12, {1, 2, 5});
    p.oneCompletion = true;
    const auto step = findBugPlusOne(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->placements, (std::vector<CellValue>{{12, 5}}));
    EXPECT_TRUE(step->removals.empty());
    EXPECT_EQ(step->reason,
              "Jede freie Zelle außer Zeile 2, Spalte 4 hat nur zwei Kandidaten, und ohne die 6 dort käme jeder "
              "Kandidat in jeder Einheit genau zweimal vor: das Rätsel hätte dann keine oder zwei Lösungen. Also "
              "steht in Zeile 2, Spalte 4 die 6.");
    // Not without a shown single completion, nor with a second cell of three candidates.
    p.oneCompletion = false;
    EXPECT_FALSE(findBugPlusOne(p));
    p.oneCompletion = true;
    setCandidates(p, 0, {1, 2, 5});
    EXPECT_FALSE(findBugPlusOne(p));
    // Nor when the rest is no grave: a value with three places in a unit.
    setCandidates(p, 0, {1, 2});
    at(p.value, 1) = -1;
    setCandidates(p, 1, {1, 2});
    EXPECT_FALSE(findBugPlusOne(p));
}

}  // namespace
}  // namespace rastrix::ladder

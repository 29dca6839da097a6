#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/ladder/position_fixtures.hpp"
#include "solver/ladder/wings.hpp"

namespace rastrix::ladder {
namespace {

using namespace test;

TEST(LadderWings, XYWingRemovesFromTheCellsThatSeeBothPincers) {
    // Pivot row 1 column 1 {2, 3}, pincers {2, 4} and {3, 4}: the 4 leaves what sees both pincers.
    struct Case {
        const char* name;
        bool diagonal;
        int pincerA, pincerB;
        std::vector<int> removedFrom;
    };
    const std::vector<Case> cases = {
        // Pincers in row 1 and column 1: only row 5, column 5 sees both.
        {"row and column", false, 4, 36, {40}},
        // Pincers in block 1 and row 1: the rest of row 1 in block 1 and of row 2 in block 3; with the rule
        // also the cells that see one by a diagonal: the centre, row 9 column 9 and row 8 column 2.
        {"block and row", false, 10, 8, {1, 2, 15, 16, 17}},
        {"block and row under the diagonal rule", true, 10, 8, {1, 2, 15, 16, 17, 40, 64, 80}},
    };
    for (const Case& c : cases) {
        Position p = openPosition(Kind::Sudoku, c.diagonal);
        setCandidates(p, 0, {1, 2});
        setCandidates(p, c.pincerA, {1, 3});
        setCandidates(p, c.pincerB, {2, 3});
        const auto step = findXYWing(p);
        ASSERT_TRUE(step) << c.name;
        EXPECT_EQ(sorted(step->removals), removalsOf(c.removedFrom, 3)) << c.name;
        std::vector<int> cells = step->cells;
        std::sort(cells.begin() + 1, cells.end());
        EXPECT_EQ(cells, (std::vector<int>{0, std::min(c.pincerA, c.pincerB), std::max(c.pincerA, c.pincerB)})) << c.name;
        EXPECT_NE(step->reason.find("Also fällt die 4 in den Zellen weg, die beide Flügel sehen."), std::string::npos)
            << step->reason;
        EXPECT_FALSE(findXYZWing(p)) << c.name;
    }
    // The pincers must not share the pivot's value: {2, 4} and {2, 4} is no wing.
    Position p = openPosition(Kind::Sudoku);
    setCandidates(p, 0, {1, 2});
    setCandidates(p, 4, {1, 3});
    setCandidates(p, 36, {1, 3});
    EXPECT_FALSE(findXYWing(p));
}

TEST(LadderWings, XYZWingRemovesOnlyFromTheCellsThatSeeAllThree) {
    Position p = openPosition(Kind::Sudoku);
    setCandidates(p, 0, {1, 2, 3});
    setCandidates(p, 4, {1, 3});
    setCandidates(p, 10, {2, 3});
    EXPECT_FALSE(findXYWing(p));
    const auto step = findXYZWing(p);
    ASSERT_TRUE(step);
    // Row 1 columns 2 and 3 see the pivot, the pincer in row 1 and the one in block 1; row 1 column 4
    // onwards do not see block 1, the rest of block 1 does not see row 1 column 5.
    EXPECT_EQ(sorted(step->removals), removalsOf({1, 2}, 3));
    EXPECT_EQ(step->reason,
              "Zeile 1, Spalte 1 (2, 3 und 4) sieht Zeile 1, Spalte 5 (2 und 4) und Zeile 2, Spalte 2 (3 und 4): "
              "welchen Wert Zeile 1, Spalte 1 auch annimmt, eine der drei Zellen wird zur 4. Also fällt die 4 in den "
              "Zellen weg, die alle drei sehen.");
}

}  // namespace
}  // namespace rastrix::ladder

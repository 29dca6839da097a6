#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "solver/ladder/intersections.hpp"
#include "solver/ladder/position_fixtures.hpp"

namespace rastrix::ladder {
namespace {

using namespace test;

struct LockedCase {
    const char* name;
    Kind kind;
    bool diagonal;
    std::optional<Step> (*find)(const Position&);
    int home;  // the unit where the value is narrowed
    int value;
    std::vector<int> keep;  // its places left in the home unit
    std::vector<int> removedFrom;
    std::string reason;
};

TEST(LadderIntersections, LockedValuesLeaveTheSecondUnit) {
    // 9 x 9 units: rows 0-8, columns 9-17, blocks 18-26, main diagonal 27; 16 x 16: columns 16-31, blocks 32-47.
    const std::vector<LockedCase> cases = {
        {"block to row", Kind::Sudoku, false, findPointing, 18, 6, {9, 10, 11}, {12, 13, 14, 15, 16, 17},
         "In Block 1 kann die 7 nur in Zeile 2 stehen, also fällt die 7 in Zeile 2 außerhalb von Block 1 weg."},
        {"block to diagonal", Kind::Sudoku, true, findPointing, 18, 6, {0, 10, 20}, {30, 40, 50, 60, 70, 80},
         "In Block 1 kann die 7 nur in der Hauptdiagonale stehen, also fällt die 7 in der Hauptdiagonale außerhalb "
         "von Block 1 weg."},
        {"16 x 16 block to column", Kind::Tetradoku, false, findPointing, 32, 10, {2, 18, 34, 50},
         {66, 82, 98, 114, 130, 146, 162, 178, 194, 210, 226, 242},
         "In Block 1 kann die A nur in Spalte 3 stehen, also fällt die A in Spalte 3 außerhalb von Block 1 weg."},
        {"row to block", Kind::Sudoku, false, findClaiming, 0, 6, {0, 1}, {9, 10, 11, 18, 19, 20},
         "In Zeile 1 kann die 7 nur in Block 1 stehen, also fällt die 7 in Block 1 außerhalb von Zeile 1 weg."},
        {"diagonal to block", Kind::Sudoku, true, findClaiming, 27, 6, {0, 10}, {1, 2, 9, 11, 18, 19},
         "In der Hauptdiagonale kann die 7 nur in Block 1 stehen, also fällt die 7 in Block 1 außerhalb der "
         "Hauptdiagonale weg."},
    };
    for (const LockedCase& c : cases) {
        Position p = openPosition(c.kind, c.diagonal);
        EXPECT_FALSE(c.find(p)) << c.name << ": an open board has nothing locked";
        keepOnlyIn(p, c.home, c.value, c.keep);
        const auto step = c.find(p);
        ASSERT_TRUE(step) << c.name;
        EXPECT_EQ(sorted(step->removals), removalsOf(c.removedFrom, c.value)) << c.name;
        EXPECT_TRUE(step->placements.empty()) << c.name;
        EXPECT_EQ(step->reason, c.reason) << c.name;
        EXPECT_EQ(step->units.front(), c.home) << c.name;
        EXPECT_EQ(step->proof.size(), c.keep.size()) << c.name;
    }
}

TEST(LadderIntersections, PointingAndClaimingKeepToTheirDirection) {
    // A block's value locked in a row is pointing, not claiming (the row holds the value elsewhere).
    Position p = openPosition(Kind::Sudoku);
    keepOnlyIn(p, 18, 6, {9, 10, 11});
    EXPECT_FALSE(findClaiming(p));
    // A value locked in a row and a block at once whose other places are gone already: nothing left to remove.
    keepOnlyIn(p, 1, 6, {9, 10, 11});
    EXPECT_FALSE(findPointing(p));
    EXPECT_FALSE(findClaiming(p));
}

}  // namespace
}  // namespace rastrix::ladder

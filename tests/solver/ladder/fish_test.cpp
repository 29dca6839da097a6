/*
 * Checks the fish finders on positions made by striking one value from chosen rows or columns,
 * leaving it only in the places a table row lists. The plain cases derive the expected removals
 * from that same table, while the finned cases list them as cell numbers, since there the fin's
 * block cuts them down. In both, a simpler finder first has to come up empty, so the step can't be
 * credited to a pattern that needs less. The explanation text is compared word for word, so
 * rewording a finder's sentence means changing the strings here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/ladder/fish.hpp"
#include "solver/ladder/position_fixtures.hpp"

namespace rastrix::ladder {
namespace {

using namespace test;

using Finder = std::optional<Step> (*)(const Position&);

// Line numbers in the table count from 0 and those in the reason text from 1: {1, 2, 7} with rows
// as base is Zeile 2 with Spalte 3 and Spalte 8.
struct FishCase {
    const char* name;
    Kind kind;
    bool diagonal;
    Finder find;
    // Null for the X-Wings, which have no smaller fish to rule out.
    Finder smaller;
    bool rowsAsBase;
    std::vector<std::vector<int>> base;  // base line -> the cross lines it keeps the value in
    std::string reason;
};

TEST(LadderFish, TheValueLeavesTheCoverLinesOutsideTheBase) {
    const int v = 6;  // "7" on 9 x 9, "6" on 16 x 16
    const std::vector<FishCase> cases = {
        {"X-Wing in rows", Kind::Sudoku, false, findXWing, nullptr, true, {{1, 2, 7}, {5, 2, 7}},
         "In Zeile 2 und Zeile 6 kann die 7 nur in Spalte 3 und Spalte 8 stehen, also fällt die 7 in Spalte 3 und "
         "Spalte 8 außerhalb von Zeile 2 und Zeile 6 weg."},
        {"X-Wing in columns under the diagonal rule", Kind::Sudoku, true, findXWing, nullptr, false,
         {{0, 0, 8}, {8, 0, 8}},
         "In Spalte 1 und Spalte 9 kann die 7 nur in Zeile 1 und Zeile 9 stehen, also fällt die 7 in Zeile 1 und "
         "Zeile 9 außerhalb von Spalte 1 und Spalte 9 weg."},
        {"Swordfish in rows", Kind::Sudoku, false, findSwordfish, findXWing, true,
         {{0, 1, 4}, {3, 4, 7}, {6, 1, 7}},
         "In Zeile 1, Zeile 4 und Zeile 7 kann die 7 nur in Spalte 2, Spalte 5 und Spalte 8 stehen, also fällt die "
         "7 in Spalte 2, Spalte 5 und Spalte 8 außerhalb von Zeile 1, Zeile 4 und Zeile 7 weg."},
        {"Jellyfish in 16 x 16 columns", Kind::Tetradoku, false, findJellyfish, findSwordfish, false,
         {{0, 0, 1}, {2, 1, 2}, {4, 2, 3}, {6, 3, 0}},
         "In Spalte 1, Spalte 3, Spalte 5 und Spalte 7 kann die 6 nur in Zeile 1, Zeile 2, Zeile 3 und Zeile 4 "
         "stehen, also fällt die 6 in Zeile 1, Zeile 2, Zeile 3 und Zeile 4 außerhalb von Spalte 1, Spalte 3, "
         "Spalte 5 und Spalte 7 weg."},
    };
    for (const FishCase& c : cases) {
        Position p = openPosition(c.kind, c.diagonal);
        const int n = p.edge();
        const auto cell = [&](int line, int cross) { return c.rowsAsBase ? line * n + cross : cross * n + line; };
        std::vector<int> baseLines, coverLines;
        for (const auto& b : c.base) {
            baseLines.push_back(b[0]);
            for (int line = 0; line < n; ++line)
                if (std::find(b.begin() + 1, b.end(), line) == b.end()) at(p.candidates, cell(b[0], line)) &= ~bitOf(v);
            // The cover is the union over the base lines, because a base line need not use every
            // cover line: the Swordfish rows hold {1, 4}, {4, 7} and {1, 7}, which together give
            // 1, 4 and 7.
            for (auto it = b.begin() + 1; it != b.end(); ++it)
                if (std::find(coverLines.begin(), coverLines.end(), *it) == coverLines.end()) coverLines.push_back(*it);
        }
        // Every cover cell outside the base lines is expected to go: 2 * 7 = 14 cells for an
        // X-Wing on 9 x 9, 4 * 12 = 48 for the Jellyfish on 16 x 16.
        std::vector<int> removed;
        for (int cross : coverLines)
            for (int line = 0; line < n; ++line)
                if (std::find(baseLines.begin(), baseLines.end(), line) == baseLines.end()) removed.push_back(cell(line, cross));
        std::sort(removed.begin(), removed.end());
        if (c.smaller) {
            EXPECT_FALSE(c.smaller(p)) << c.name;
        }
        const auto step = c.find(p);
        ASSERT_TRUE(step) << c.name;
        EXPECT_EQ(sorted(step->removals), removalsOf(removed, v)) << c.name;
        EXPECT_EQ(step->reason, c.reason) << c.name;
        // A fish needs as many cover lines as base lines, and the step names both: 4 units for an
        // X-Wing, 6 for a Swordfish.
        EXPECT_EQ(step->units.size(), 2 * c.base.size()) << c.name;
        // Once the removals are applied the pattern itself still stands, so the finder must reject
        // a fish that has nothing left to remove.
        apply(p, *step);
        EXPECT_FALSE(c.find(p)) << c.name << ": found again after it was applied";
    }
}

TEST(LadderFish, AFinnedFishRemovesWhereTheFishAndTheFinsBlockAgree) {
    struct Case {
        const char* name;
        Finder find;
        Finder plain;
        std::vector<std::vector<int>> rows;  // row, then the columns it keeps the 7 in
        // Cell numbers, row * 9 + column from 0, in ascending order to match the sorted removals:
        // 34 is row 3, column 7.
        std::vector<int> removedFrom;
    };
    const std::vector<Case> cases = {
        // The fin row 6 column 9 in block 6: column 8 in block 6 outside rows 2 and 6 loses the 7.
        {"finned X-Wing", findFinnedXWing, findXWing, {{1, 2, 7}, {5, 2, 7, 8}}, {34, 43}},
        // Row 6 without column 8 (sashimi): the fin row 2 column 8 in block 3 comes first, and column 9
        // in block 3 outside the base rows loses the 7.
        {"sashimi X-Wing", findFinnedXWing, findXWing, {{1, 2, 7}, {5, 2, 8}}, {8, 26}},
        {"finned Swordfish", findFinnedSwordfish, findSwordfish, {{0, 1, 4}, {3, 4, 7}, {6, 1, 7, 8}}, {70, 79}},
        // Rows 1, 3, 5, 7 in columns 1, 4, 7, 8 and the fin row 7 column 9 in block 9; the fins of
        // row 1 and 3 in column 4 (block 2) would remove nothing.
        {"finned Jellyfish", findFinnedJellyfish, findJellyfish, {{0, 0, 3}, {2, 3, 6}, {4, 6, 7}, {6, 7, 0, 8}},
         {69, 70, 78, 79}},
    };
    const int v = 6;
    for (const Case& c : cases) {
        Position p = openPosition(Kind::Sudoku);
        for (const auto& row : c.rows)
            for (int x = 0; x < 9; ++x)
                if (std::find(row.begin() + 1, row.end(), x) == row.end()) at(p.candidates, row[0] * 9 + x) &= ~bitOf(v);
        // The extra or shifted place keeps the base rows from sharing the same few columns, so the
        // plain fish must fail before the finned one is tried.
        EXPECT_FALSE(c.plain(p)) << c.name;
        const auto step = c.find(p);
        ASSERT_TRUE(step) << c.name;
        EXPECT_EQ(sorted(step->removals), removalsOf(c.removedFrom, v)) << c.name << ": " << step->reason;
    }
    // The finned X-Wing of the first case again, now for its wording: offset 9 is row 2, left with
    // columns 3 and 8, and offset 45 is row 6, left with columns 3, 8 and the fin in 9.
    Position p = openPosition(Kind::Sudoku);
    for (int x : {0, 1, 3, 4, 5, 6, 8}) at(p.candidates, 9 + x) &= ~bitOf(v);
    for (int x : {0, 1, 3, 4, 5, 6}) at(p.candidates, 45 + x) &= ~bitOf(v);
    const auto step = findFinnedXWing(p);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->reason,
              "In Zeile 2 und Zeile 6 kann die 7 nur in Spalte 3 und Spalte 8 stehen oder in Zeile 6, Spalte 9 (der "
              "Flosse in Block 6). Ob die Flosse die 7 trägt oder nicht: Zeile 4, Spalte 8 und Zeile 5, Spalte 8 liegen "
              "in Spalte 3 und Spalte 8 außerhalb von Zeile 2 und Zeile 6 und in Block 6, also fällt die 7 dort weg.");
}

}  // namespace
}  // namespace rastrix::ladder

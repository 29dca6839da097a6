/*
 * Checks the two text forms of a board: the view with its block separators, and the candidate
 * listing with a section each for cells, columns, rows and blocks. Expected lines are spelled out
 * in full, because blanks, trailing ones included, belong to the format. Boards come from given
 * text or from setting candidate masks directly, and the listing is appended to a DebugList.
 */
#include <gtest/gtest.h>

#include "board/text_view.hpp"
#include "support/board_fixtures.hpp"

namespace rastrix {
namespace {

using test::boardFrom;

// Nine rows and two separators make 11 lines; an empty cell is a blank.
TEST(BoardView, EmptySudoku) {
    const Board b;
    const std::vector<std::string> expected = {
        "   |   |   ", "   |   |   ", "   |   |   ", "---x---x---", "   |   |   ", "   |   |   ",
        "   |   |   ", "---x---x---", "   |   |   ", "   |   |   ", "   |   |   "};
    EXPECT_EQ(boardView(b), expected);
}

// Lines and width are both the edge plus the separators between blocks: 9 + 2 = 11, 16 + 3 = 19,
// 25 + 4 = 29.
struct ViewCase {
    const char* kind;
    std::size_t lines;
    std::size_t width;
    const char* separator;
    const char* firstRow;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.kind; }

class FullViews : public testing::TestWithParam<ViewCase> {};

TEST_P(FullViews, HaveTheKindsShape) {
    const ViewCase& c = GetParam();
    const Board b = boardFrom(c.kind, test::patternGrid(c.kind));
    const auto view = boardView(b);
    ASSERT_EQ(view.size(), c.lines);
    for (const auto& line : view) EXPECT_EQ(line.size(), c.width) << line;
    // The first separator follows the first BW rows, so it stands at index BW.
    EXPECT_EQ(view[static_cast<std::size_t>(b.BW())], c.separator);
    EXPECT_EQ(view[0], c.firstRow);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FullViews,
    testing::Values(ViewCase{"sudoku", 11, 11, "---x---x---", "123|456|789"},
                    ViewCase{"tetradoku", 19, 19, "----x----x----x----", "0123|4567|89AB|CDEF"},
                    ViewCase{"pentadoku", 29, 29, "-----x-----x-----x-----x-----",
                             "ABCDE|FGHIJ|KLMNO|PQRST|UVWXY"}));

TEST(CandidateListing, EmptySudokuStartsAndEndsAsExpected) {
    DebugList d;
    appendCandidateListing(Board(), d);
    // Each section is two lines of rule and heading before its entries, and one rule closes the
    // listing: 117 lines in all. Cells therefore fill 2 to 82, columns 85 to 93, rows 96 to 104
    // and blocks 107 to 115, with x running faster than y.
    ASSERT_EQ(d.size(), 2u + 81 + 2 + 9 + 2 + 9 + 2 + 9 + 1);
    EXPECT_EQ(d[0], std::string(35, '-'));
    EXPECT_EQ(d[1], "Mögliche Kandidaten für die Felder:");
    EXPECT_EQ(d[2], "(0,0): 1 2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(d[3], "(1,0): 1 2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(d[82], "(8,8): 1 2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(d[84], "Mögliche Kandidaten für die Spalten:");
    EXPECT_EQ(d[85], "x=0: 1 2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(d[95], "Mögliche Kandidaten für die Zeilen:");
    EXPECT_EQ(d[96], "y=0: 1 2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(d[106], "Mögliche Kandidaten für die Blöcke:");
    EXPECT_EQ(d[115], "b=8: 1 2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(d.back(), std::string(35, '-'));
}

// Filled cells and complete units give no entry, which leaves 4 * 2 + 1 = 9 lines.
TEST(CandidateListing, SolvedBoardGivesOnlyRulesAndHeadings) {
    DebugList d;
    appendCandidateListing(boardFrom("sudoku", test::patternGrid("sudoku")), d);
    EXPECT_EQ(d.size(), 9u);
}

// Sudoku shows value 0 as 1, the other kinds show the value itself. Value 10 appears as the number
// 10 here, not as the letter A of the board view.
TEST(CandidateListing, NumbersAreShiftedOnlyForSudoku) {
    Board s;
    s.Arr[0][0].Cand = test::maskOf({0, 8});
    Board t;
    t.ClrArray("tetradoku");
    t.Arr[0][0].Cand = test::maskOf({0, 8, 10});
    DebugList ds, dt;
    appendCandidateListing(s, ds);
    appendCandidateListing(t, dt);
    EXPECT_EQ(ds[2], "(0,0): 1 9 ");
    EXPECT_EQ(dt[2], "(0,0): 0 8 10 ");
}

// Row 0 misses nothing and is left out altogether, label included. Column 0 misses all but 1, and
// block 0 all but 1, 2 and 3.
TEST(CandidateListing, CompleteUnitsGiveNoLine) {
    const Board b = boardFrom("sudoku", "123456789");
    DebugList d;
    appendCandidateListing(b, d);
    const auto has = [&](const std::string& line) { return std::find(d.begin(), d.end(), line) != d.end(); };
    EXPECT_FALSE(has("y=0: "));
    EXPECT_TRUE(has("y=1: 1 2 3 4 5 6 7 8 9 "));
    EXPECT_TRUE(has("x=0: 2 3 4 5 6 7 8 9 "));
    EXPECT_TRUE(has("b=0: 4 5 6 7 8 9 "));
    // rfind with position 0 tests for a prefix only, so this catches a line for row 0 whatever
    // follows the label.
    for (const auto& line : d) EXPECT_NE(line.rfind("y=0", 0), 0u) << line;
}

}  // namespace
}  // namespace rastrix

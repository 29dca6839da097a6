/*
 * Checks how puzzle texts become boards and boards become text again, for single puzzles with a
 * kind line, for puzzles on one line and for list headers. The single-puzzle tests go through
 * readSingle, which clears a board to the kind named in the first line and then lets the loader
 * read the rows. Results are compared through the board view, the solution line or single cells,
 * where values count from 0 and -1 is an empty cell. KV is the number of cells still empty.
 */
#include <gtest/gtest.h>

#include "board/text_view.hpp"
#include "board_fixtures.hpp"
#include "files/puzzle_format.hpp"

namespace rastrix {
namespace {

using Lines = std::vector<std::string>;

// Reads a single-puzzle text as the loader does: reset for the kind line, then the rows.
Board readSingle(const Lines& lines, DebugList& debug, bool* ok = nullptr) {
    Board b;
    // The kind line may be in either case, but ClrArray is given the lower-case name. It must come
    // before the loading, which relies on the board having the right size.
    EXPECT_TRUE(b.ClrArray(asciiLower(lines.at(0))));
    const bool read = LoadSinglePuzzle(b, lines, debug);
    if (ok) *ok = read;
    return b;
}

std::string row0(const Board& b) { return boardView(b)[0]; }

TEST(LoadSinglePuzzle, ReadsBackWhatTheViewWrites) {
    for (const char* kind : {"sudoku", "tetradoku", "pentadoku"}) {
        std::string grid = test::patternGrid(kind);
        // Empties every third cell, so that the view contains blanks as well as values. Its bars
        // and band lines are fed back too, and the loader must pass over them without using up a
        // column or row.
        for (std::size_t k = 0; k < grid.size(); k += 3) grid[k] = '|';
        const Board original = test::boardFrom(kind, grid);
        Lines lines = {kind};
        for (const auto& l : boardView(original)) lines.push_back(l);
        DebugList debug;
        const Board back = readSingle(lines, debug);
        EXPECT_TRUE(debug.empty());
        EXPECT_EQ(solutionLine(back), solutionLine(original)) << kind;
    }
}

struct RowCase {
    const char* what;
    Lines lines;
    std::string firstRow;  // board view line 0 afterwards
    bool ok;
};

// GoogleTest finds this through the namespace of RowCase and prints the label for a failed case in
// place of the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.what; }

class SingleRows : public testing::TestWithParam<RowCase> {};

TEST_P(SingleRows, ReadAsExpected) {
    const RowCase& c = GetParam();
    DebugList debug;
    bool ok = true;
    const Board b = readSingle(c.lines, debug, &ok);
    // The row is compared for failing cases too: what was read before the error stays on the
    // board.
    EXPECT_EQ(row0(b), c.firstRow) << c.what;
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_EQ(debug, c.ok ? DebugList{} : DebugList{"Fehler in Datei."}) << c.what;
}

// A blank uses up a column, whereas a zero, dot or bar does not. So " 1  2" puts 1 in column 1 and
// 2 in column 4, and in "12345678 9" the blank is the ninth column and the 9 an error in the
// tenth.
INSTANTIATE_TEST_SUITE_P(
    Cases, SingleRows,
    testing::Values(
        RowCase{"zero takes no column", {"Sudoku", "0123"}, "123|   |   ", true},
        RowCase{"dots take no column", {"Sudoku", "1.2.3"}, "123|   |   ", true},
        RowCase{"blanks take columns", {"SUDOKU", " 1  2"}, " 1 | 2 |   ", true},
        RowCase{"separator before the first row", {"sudoku", "-123", "456"}, "456|   |   ", true},
        RowCase{"bar or dot after nine cells", {"Sudoku", "123456789|."}, "123|456|789", true},
        RowCase{"tenth column is an error", {"Sudoku", "12345678 9", "123"}, "123|456|78 ", false},
        RowCase{"blank after nine cells is an error", {"Sudoku", "123456789 "}, "123|456|789", false},
        RowCase{"duplicate dropped", {"Sudoku", "11"}, "1  |   |   ", true},
        RowCase{"letters in either case", {"hexadoku", "aB"}, "AB  |    |    |    ", true},
        RowCase{"digits and z skipped in 25 x 25", {"Pentadoku", "1z9B"}, "B    |     |     |     |     ", true},
        RowCase{"only the kind line", {"Tridoku"}, "   |   |   ", true}));

// The kind line is followed by "1", an empty line and eight lines of "9", ten rows in all. The
// first 9 lands in row 2, those below it repeat it in column 0 and are dropped, and the tenth row
// is ignored: 81 - 2 = 79 cells stay empty.
TEST(LoadSinglePuzzle, EmptyLineIsARowAndExtraRowsAreIgnored) {
    Lines lines = {"sudoku", "1", ""};
    for (int i = 0; i < 8; ++i) lines.push_back("9");
    DebugList debug;
    const Board b = readSingle(lines, debug);
    EXPECT_EQ(b.Arr[0][0].Value, 0);
    EXPECT_EQ(b.Arr[0][1].Value, -1);
    EXPECT_EQ(b.Arr[0][2].Value, 8);
    EXPECT_EQ(b.KV, 79) << "the tenth row line is not read, and 9 only once in column 0";
}

// The flag is set before the board is cleared, so both ClrArray and the loader have to leave it
// alone.
TEST(LoadSinglePuzzle, KeepsTheDiagonalRule) {
    Board b;
    b.Diagonale = true;
    b.ClrArray("sudoku");
    DebugList debug;
    LoadSinglePuzzle(b, {"sudoku", "1"}, debug);
    EXPECT_TRUE(b.Diagonale);
}

TEST(PuzzleLine, EmptyCellCharactersAndBothCases) {
    // In this format each character is one cell, unlike in the single-puzzle rows: dot, zero, bar
    // and a letter outside the kind's range leave four empty cells, and the 1 falls in column 4.
    const Board s = test::boardFrom("sudoku", ".0|a1" + std::string(76, '.'));
    EXPECT_EQ(s.KV, 80);
    EXPECT_EQ(s.Arr[4][0].Value, 0);
    // On 16 x 16 the zero is a value, not an empty cell, and the letters run to F, so g leaves its
    // cell empty.
    const Board t = test::boardFrom("tetradoku", "aF0g" + std::string(252, '|'));
    EXPECT_EQ(t.Arr[0][0].Value, 10);
    EXPECT_EQ(t.Arr[1][0].Value, 15);
    EXPECT_EQ(t.Arr[2][0].Value, 0);
    EXPECT_EQ(t.Arr[3][0].Value, -1);
    // Index 26 is row 1, column 1 on a board 25 wide, and y is the 25th letter, hence value 24.
    const Board p = test::boardFrom("pentadoku", std::string(26, '|') + "y");
    EXPECT_EQ(p.Arr[1][1].Value, 24);
}

TEST(SolutionLine, UpperCaseAndBarsForEmptyCells) {
    Board t;
    t.ClrArray("tetradoku");
    t.SetValue(0, 0, 10);
    t.SetValue(1, 0, 15);
    t.SetValue(2, 0, 9);
    // Values 10, 15 and 9 become A, F and 9, and the fourth cell is empty and becomes a bar.
    const std::string line = solutionLine(t);
    EXPECT_EQ(line.size(), 256u);
    EXPECT_EQ(line.substr(0, 4), "AF9|");
    Board p;
    p.ClrArray("pentadoku");
    p.SetValue(24, 24, 24);
    EXPECT_EQ(solutionLine(p).back(), 'Y');
}

TEST(Headers, OnlyExactLinesTakeEffect) {
    EXPECT_EQ(headerEffect("[Matrix=16x16]").kindName, "tetradoku");
    EXPECT_EQ(headerEffect("[Diagonale=true]").diagonal, true);
    EXPECT_EQ(headerEffect("[Diagonale=false]").diagonal, false);
    // An opening bracket is enough to make a line a header, but one with different case, a
    // trailing blank or unknown text changes nothing. A blank before the bracket means it is no
    // header at all.
    for (const char* line : {"[matrix=9x9]", "[Matrix=9x9] ", "[Diagonale=TRUE]", "[x]", "["}) {
        EXPECT_TRUE(isHeaderLine(line));
        EXPECT_FALSE(headerEffect(line).kindName) << line;
        EXPECT_FALSE(headerEffect(line).diagonal) << line;
    }
    EXPECT_FALSE(isHeaderLine(""));
    EXPECT_FALSE(isHeaderLine(" [Matrix=9x9]"));
}

TEST(Headers, MatrixHeaderReadsBackAsItsKind) {
    for (const Kind kind : {Kind::Sudoku, Kind::Tetradoku, Kind::Pentadoku}) {
        const auto kindName = headerEffect(matrixHeader(kind)).kindName;
        // Has to stop the test here, since the name is dereferenced two lines below.
        ASSERT_TRUE(kindName) << matrixHeader(kind);
        Board b;
        ASSERT_TRUE(b.ClrArray(*kindName));
        EXPECT_EQ(b.kind(), kind);
    }
}

}  // namespace
}  // namespace rastrix

#include <gtest/gtest.h>

#include "board/text_view.hpp"
#include "support/board_fixtures.hpp"
#include "files/puzzle_format.hpp"

namespace rastrix {
namespace {

using Lines = std::vector<std::string>;

// Reads a single-puzzle text as the loader does: reset for the kind line, then the rows.
Board readSingle(const Lines& lines, DebugList& debug, PuzzleRead* outcome = nullptr) {
    Board b;
    EXPECT_TRUE(b.ClrArray(asciiLower(lines.at(0))));
    const PuzzleRead read = LoadSinglePuzzle(b, lines, debug);
    if (outcome) *outcome = read;
    return b;
}

std::string row0(const Board& b) { return boardView(b)[0]; }

TEST(LoadSinglePuzzle, ReadsBackWhatTheViewWrites) {
    for (const char* kind : {"sudoku", "tetradoku", "pentadoku"}) {
        std::string grid = test::patternGrid(kind);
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
    PuzzleRead outcome;
};

constexpr PuzzleRead kRead = PuzzleRead::Read;

DebugList messageOf(PuzzleRead outcome) {
    switch (outcome) {
        case PuzzleRead::Read: return {};
        case PuzzleRead::RowTooLong: return {"Fehler in Datei."};
        case PuzzleRead::Rejected: return {"LoadSinglePuzzle: Falsche Vorgaben für Rätsel #1"};
    }
    return {};
}

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.what; }

class SingleRows : public testing::TestWithParam<RowCase> {};

TEST_P(SingleRows, ReadAsExpected) {
    const RowCase& c = GetParam();
    DebugList debug;
    PuzzleRead outcome = kRead;
    const Board b = readSingle(c.lines, debug, &outcome);
    EXPECT_EQ(row0(b), c.firstRow) << c.what;
    EXPECT_EQ(outcome, c.outcome) << c.what;
    EXPECT_EQ(debug, messageOf(c.outcome)) << c.what;
    if (c.outcome == PuzzleRead::Rejected) {
        EXPECT_EQ(b.KV, b.size() * b.size()) << c.what << ": nothing stays placed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleRows,
    testing::Values(
        RowCase{"zero takes no column", {"Sudoku", "0123"}, "123|   |   ", kRead},
        RowCase{"dots take no column", {"Sudoku", "1.2.3"}, "123|   |   ", kRead},
        RowCase{"blanks take columns", {"SUDOKU", " 1  2"}, " 1 | 2 |   ", kRead},
        RowCase{"separator before the first row", {"sudoku", "-123", "456"}, "456|   |   ", kRead},
        RowCase{"bar or dot after nine cells", {"Sudoku", "123456789|."}, "123|456|789", kRead},
        RowCase{"tenth column is an error", {"Sudoku", "12345678 9", "123"}, "123|456|78 ", PuzzleRead::RowTooLong},
        RowCase{"blank after nine cells is an error", {"Sudoku", "123456789 "}, "123|456|789", PuzzleRead::RowTooLong},
        RowCase{"same digit twice in a row", {"Sudoku", "11"}, "   |   |   ", PuzzleRead::Rejected},
        RowCase{"same digit twice in a column", {"Sudoku", "2", "", "", "", "2"}, "   |   |   ", PuzzleRead::Rejected},
        RowCase{"same letter twice in a block", {"Tetradoku", "A", " a"}, "    |    |    |    ", PuzzleRead::Rejected},
        RowCase{"refused before a row too long", {"Sudoku", "33", "1234567891"}, "   |   |   ", PuzzleRead::Rejected},
        RowCase{"letters in either case", {"hexadoku", "aB"}, "AB  |    |    |    ", kRead},
        RowCase{"digits and z skipped in 25 x 25", {"Pentadoku", "1z9B"}, "B    |     |     |     |     ", kRead},
        RowCase{"only the kind line", {"Tridoku"}, "   |   |   ", kRead}));

TEST(LoadSinglePuzzle, EmptyLineIsARowAndExtraRowsAreIgnored) {
    Lines lines = {"sudoku", "1", ""};
    for (const char* row : {"9", "   9", "      9", " 9", "    9", "       9", "  9", "9"}) lines.push_back(row);
    DebugList debug;
    const Board b = readSingle(lines, debug);
    EXPECT_TRUE(debug.empty());
    EXPECT_EQ(b.Arr[0][0].Value, 0);
    EXPECT_EQ(b.Arr[0][1].Value, -1);
    EXPECT_EQ(b.Arr[0][2].Value, 8);
    EXPECT_EQ(b.Arr[2][8].Value, 8);
    EXPECT_EQ(b.KV, 73) << "the tenth row line, whose 9 would clash in column 0, is not read";
}

TEST(LoadSinglePuzzle, KeepsTheDiagonalRule) {
    Board b;
    b.Diagonale = true;
    b.ClrArray("sudoku");
    DebugList debug;
    LoadSinglePuzzle(b, std::vector<std::string>{"sudoku", "1"}, debug);
    EXPECT_TRUE(b.Diagonale);
}

TEST(PuzzleLine, EmptyCellCharactersAndBothCases) {
    const Board s = test::boardFrom("sudoku", ".0|a1" + std::string(76, '.'));
    EXPECT_EQ(s.KV, 80);
    EXPECT_EQ(s.Arr[4][0].Value, 0);
    const Board t = test::boardFrom("tetradoku", "aF0g" + std::string(252, '|'));
    EXPECT_EQ(t.Arr[0][0].Value, 10);
    EXPECT_EQ(t.Arr[1][0].Value, 15);
    EXPECT_EQ(t.Arr[2][0].Value, 0);
    EXPECT_EQ(t.Arr[3][0].Value, -1);
    const Board p = test::boardFrom("pentadoku", std::string(26, '|') + "y");
    EXPECT_EQ(p.Arr[1][1].Value, 24);
}

TEST(SolutionLine, UpperCaseAndBarsForEmptyCells) {
    Board t;
    t.ClrArray("tetradoku");
    t.SetValue(0, 0, 10);
    t.SetValue(1, 0, 15);
    t.SetValue(2, 0, 9);
    const std::string line = solutionLine(t);
    EXPECT_EQ(line.size(), 256u);
    EXPECT_EQ(line.substr(0, 4), "AF9|");
    Board p;
    p.ClrArray("pentadoku");
    p.SetValue(24, 24, 24);
    EXPECT_EQ(solutionLine(p).back(), 'Y');
}

TEST(Headers, OnlyExactLinesTakeEffect) {
    EXPECT_EQ(headerEffect("[Matrix=9x9]").kind, Kind::Sudoku);
    EXPECT_EQ(headerEffect("[Matrix=16x16]").kind, Kind::Tetradoku);
    EXPECT_EQ(headerEffect("[Matrix=25x25]").kind, Kind::Pentadoku);
    EXPECT_EQ(headerEffect("[Diagonale=true]").diagonal, true);
    EXPECT_EQ(headerEffect("[Diagonale=false]").diagonal, false);
    for (const char* line : {"[matrix=9x9]", "[Matrix=9x9] ", "[Diagonale=TRUE]", "[x]", "["}) {
        EXPECT_TRUE(isHeaderLine(line));
        EXPECT_FALSE(headerEffect(line).kind) << line;
        EXPECT_FALSE(headerEffect(line).diagonal) << line;
    }
    EXPECT_FALSE(isHeaderLine(""));
    EXPECT_FALSE(isHeaderLine(" [Matrix=9x9]"));
}

TEST(Headers, ListHeaderReadsBackAsItsKind) {
    for (const Kind kind : {Kind::Sudoku, Kind::Tetradoku, Kind::Pentadoku})
        EXPECT_EQ(headerEffect(facts(kind).listHeader).kind, kind) << facts(kind).listHeader;
}

// The list solver decides in advance which lines the loader rejects; its test must agree with
// what placing the givens on a reset board says.
TEST(PuzzleLine, AValueGivenTwiceIsWhatTheBoardRefuses) {
    const auto withAt = [](Kind kind, std::vector<std::pair<int, char>> cells) {
        std::string line(toSize(facts(kind).lineLength()), '|');
        for (const auto& [k, c] : cells) at(line, k) = c;
        return line;
    };
    const struct {
        const char* what;
        Kind kind;
        std::string line;
        bool twice;
    } cases[] = {
        {"no givens", Kind::Sudoku, withAt(Kind::Sudoku, {}), false},
        {"same value in a row", Kind::Sudoku, withAt(Kind::Sudoku, {{0, '5'}, {8, '5'}}), true},
        {"same value in a column", Kind::Sudoku, withAt(Kind::Sudoku, {{4, '7'}, {76, '7'}}), true},
        {"same value in a block only", Kind::Sudoku, withAt(Kind::Sudoku, {{0, '3'}, {20, '3'}}), true},
        {"same value on a diagonal only", Kind::Sudoku, withAt(Kind::Sudoku, {{0, '3'}, {40, '3'}}), false},
        {"other values", Kind::Sudoku, withAt(Kind::Sudoku, {{0, '1'}, {1, '2'}, {9, '3'}}), false},
        {"0 is no value of 9 x 9", Kind::Sudoku, withAt(Kind::Sudoku, {{0, '0'}, {1, '0'}}), false},
        {"both cases are one value", Kind::Tetradoku, withAt(Kind::Tetradoku, {{0, 'a'}, {15, 'A'}}), true},
        {"16 x 16 block", Kind::Tetradoku, withAt(Kind::Tetradoku, {{0, 'F'}, {17, 'F'}}), true},
        {"25 x 25 column", Kind::Pentadoku, withAt(Kind::Pentadoku, {{24, 'Y'}, {624, 'y'}}), true},
        {"25 x 25 apart", Kind::Pentadoku, withAt(Kind::Pentadoku, {{0, 'Y'}, {624, 'Y'}}), false},
    };
    for (const auto& c : cases) {
        Board b;
        b.ClrArray(c.kind);
        EXPECT_EQ(!placePuzzleLine(b, c.line), c.twice) << c.what;
        EXPECT_EQ(givesAValueTwice(c.kind, c.line), c.twice) << c.what;
    }
}

}  // namespace
}  // namespace rastrix

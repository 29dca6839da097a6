// Every form a file may have, side by side: the single-puzzle text and the list read exactly as
// they always did, and the forms of other programs (a list of bare lines, a drawn grid) are
// taken only where neither of those decides.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_fixtures.hpp"
#include "app/session.hpp"
#include "files/puzzle_format.hpp"
#include "files/tuning.hpp"
#include "support/temp_dir.hpp"

namespace rastrix {
namespace {

using Lines = std::vector<std::string>;

std::string crlf(const Lines& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

std::string lf(const Lines& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// qqwing puzzles and the solution of the first: the first falls to logic alone.
const std::string kLogicPuzzle = "..1.9...5...58734.......87..13..5..6..914.....573...9................967.3....5.4";
const std::string kLogicSolution = "871493625962587341345216879213975486689142753457368192196754238524831967738629514";
const std::string kSearchPuzzle = "...8.......2.15.6.7834......5.2.6...........4....4.....2.5....74.1....5.6.....12.";

// The puzzle line of a bare line or grid cells: every empty mark as "|", values upper case.
std::string asBoardLine(std::string line) {
    for (char& c : line) {
        if (c == '.' || c == '-' || c == '_') c = '|';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return line;
}

// The rows of a puzzle line of edge n.
Lines rowsOf(const std::string& line, int n) {
    Lines rows;
    for (int y = 0; y < n; ++y) rows.push_back(line.substr(static_cast<std::size_t>(y * n), static_cast<std::size_t>(n)));
    return rows;
}

// A 9 x 9 puzzle line drawn as a book draws it: blanks between cells, "|" between blocks and
// ruling lines of "-" and "+".
Lines bookGrid(const std::string& line) {
    Lines drawn = {"+-------+-------+-------+"};
    for (int y = 0; y < 9; ++y) {
        std::string row = "|";
        for (int x = 0; x < 9; ++x) {
            row += ' ';
            row += line[static_cast<std::size_t>(y * 9 + x)];
            if (x % 3 == 2) row += " |";
        }
        drawn.push_back(row);
        if (y % 3 == 2) drawn.push_back("+-------+-------+-------+");
    }
    return drawn;
}

// The 16 x 16 and 25 x 25 pattern grids with every third cell empty, written with marks of
// other programs.
std::string withMarks(std::string line, const std::string& marks) {
    for (std::size_t k = 0; k < line.size(); k += 3) line[k] = marks[(k / 3) % marks.size()];
    return line;
}
const std::string kBare256 = withMarks(test::patternGrid("tetradoku"), ".-_");
const std::string kBare625 = withMarks(test::patternGrid("pentadoku"), ".-_");

const std::string kSudokuGivenTwice = "11" + std::string(79, '.');

struct FormCase {
    const char* what;
    std::string content;
    OpenedFile opened;
    int puzzles;             // the count the window shows; an unrecognised file leaves the 1 of the start
    Kind kind;               // of the board afterwards
    std::string board;       // the board afterwards as a puzzle line, "|" for an empty cell
    bool diagonal;
    DebugList debug;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.what; }

const std::string kEmpty81(81, '|');

std::vector<FormCase> formCases() {
    const std::string pattern81 = test::patternGrid("sudoku");
    return {
        // The forms the program has always read, which every other file leaves as they are.
        {"single-puzzle text", crlf({"Sudoku", "1  |   |   ", " 2 |   |   "}), OpenedFile::SinglePuzzle, 1,
         Kind::Sudoku, "1||||||||" "|2|||||||" + std::string(63, '|'), false, {}},
        {"single-puzzle text, alias in lower case", lf({"hexadoku", "A"}), OpenedFile::SinglePuzzle, 1,
         Kind::Tetradoku, "A" + std::string(255, '|'), false, {}},
        {"single-puzzle text with a given twice", crlf({"Sudoku", "11"}), OpenedFile::SinglePuzzle, 1, Kind::Sudoku,
         kEmpty81, false, {"LoadSinglePuzzle: Falsche Vorgaben für Rätsel #1"}},
        {"list with headers", crlf({"[Matrix=9x9]", "[Diagonale=true]", kLogicPuzzle, kSearchPuzzle}),
         OpenedFile::PuzzleList, 2, Kind::Sudoku, asBoardLine(kLogicPuzzle), true, {}},
        {"list whose puzzle lines use 0 and _", crlf({"[Matrix=9x9]", "0_1" + kLogicPuzzle.substr(3)}),
         OpenedFile::PuzzleList, 1, Kind::Sudoku, asBoardLine(kLogicPuzzle), false, {}},
        {"list with a bare line of another kind's length", crlf({"[Matrix=9x9]", kBare256}), OpenedFile::PuzzleList,
         1, Kind::Sudoku, kEmpty81, false, {"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1"}},
        {"unknown first line before bare lines", crlf({"Kakuro", kLogicPuzzle}), OpenedFile::Unrecognised, 1,
         Kind::Sudoku, kEmpty81, false, {"Typ nicht erkannt, Rätsel nicht angelegt."}},
        {"unknown first line before a grid", lf(Lines{"Kakuro"}) + lf(bookGrid(kLogicPuzzle)),
         OpenedFile::Unrecognised, 1, Kind::Sudoku, kEmpty81, false, {"Typ nicht erkannt, Rätsel nicht angelegt."}},
        {"empty file", "", OpenedFile::Unrecognised, 1, Kind::Sudoku, kEmpty81, false,
         {"Typ nicht erkannt, Rätsel nicht angelegt."}},
        {"kind line behind an empty line", crlf({"", "Sudoku", "1"}), OpenedFile::Unrecognised, 1, Kind::Sudoku,
         kEmpty81, false, {"Typ nicht erkannt, Rätsel nicht angelegt."}},
        {"header behind a # line", crlf({"# list", "[Matrix=9x9]", kLogicPuzzle}), OpenedFile::Unrecognised, 1,
         Kind::Sudoku, kEmpty81, false, {"Typ nicht erkannt, Rätsel nicht angelegt."}},

        // Bare lines.
        {"bare lines behind comments and empty lines", lf({"# qqwing", "", kLogicPuzzle, "", "# hard", kSearchPuzzle}),
         OpenedFile::PuzzleList, 2, Kind::Sudoku, asBoardLine(kLogicPuzzle), false, {}},
        {"bare line with 0 for an empty cell", crlf({"0" + pattern81.substr(1)}), OpenedFile::PuzzleList, 1,
         Kind::Sudoku, "|" + pattern81.substr(1), false, {}},
        {"bare 16 x 16 line", crlf({kBare256}), OpenedFile::PuzzleList, 1, Kind::Tetradoku, asBoardLine(kBare256),
         false, {}},
        {"bare 25 x 25 line in lower case", crlf({asciiLower(kBare625)}), OpenedFile::PuzzleList, 1,
         Kind::Pentadoku, asBoardLine(kBare625), false, {}},
        {"bare 16 x 16 line written 1 to G", crlf({std::string(255, '.') + "G"}), OpenedFile::PuzzleList, 1,
         Kind::Tetradoku, std::string(256, '|'), false, {"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1"}},
        {"bare 25 x 25 line with 0", crlf({"0" + std::string(624, '.')}), OpenedFile::PuzzleList, 1,
         Kind::Pentadoku, std::string(625, '|'), false, {"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1"}},
        {"bare line giving a value twice", crlf({kSudokuGivenTwice, kLogicPuzzle}), OpenedFile::PuzzleList, 2,
         Kind::Sudoku, kEmpty81, false, {"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1"}},
        {"bare line with blanks", crlf({" " + kLogicPuzzle.substr(1)}), OpenedFile::PuzzleList, 1, Kind::Sudoku,
         kEmpty81, false, {"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1"}},
        {"bare line behind 64 KiB of comments", crlf(Lines(tuning::kRecognitionBytes / 100 + 1, "#" + std::string(98, '-'))) +
         crlf({kLogicPuzzle}), OpenedFile::Unrecognised, 1, Kind::Sudoku, kEmpty81, false,
         {"Typ nicht erkannt, Rätsel nicht angelegt."}},

        // Grids.
        {"grid as a book draws it, behind a comment", lf(Lines{"# Zeitung"}) + lf(bookGrid(kLogicPuzzle)),
         OpenedFile::SinglePuzzle, 1, Kind::Sudoku, asBoardLine(kLogicPuzzle), false, {}},
        {"grid of 0 and values without blanks, then notes", crlf(rowsOf("0" + pattern81.substr(1), 9)) +
         crlf({"", "Notizen: leicht"}), OpenedFile::SinglePuzzle, 1, Kind::Sudoku, "|" + pattern81.substr(1), false,
         {}},
        {"16 x 16 grid", crlf(rowsOf(kBare256, 16)), OpenedFile::SinglePuzzle, 1, Kind::Tetradoku,
         asBoardLine(kBare256), false, {}},
        {"25 x 25 grid", crlf(rowsOf(kBare625, 25)), OpenedFile::SinglePuzzle, 1, Kind::Pentadoku,
         asBoardLine(kBare625), false, {}},
        {"grid giving a value twice", crlf(bookGrid(kSudokuGivenTwice)), OpenedFile::SinglePuzzle, 1, Kind::Sudoku,
         kEmpty81, false, {"LoadSinglePuzzle: Falsche Vorgaben für Rätsel #1"}},
        {"grid of eight rows", crlf(rowsOf(kLogicPuzzle, 9)).substr(10), OpenedFile::Unrecognised, 1, Kind::Sudoku,
         kEmpty81, false, {"Typ nicht erkannt, Rätsel nicht angelegt."}},
        {"grid with a row too short", crlf(rowsOf(kLogicPuzzle.substr(1) + ".", 9)).substr(1),
         OpenedFile::Unrecognised, 1, Kind::Sudoku, kEmpty81, false, {"Typ nicht erkannt, Rätsel nicht angelegt."}},
        {"grid with a letter", crlf(rowsOf("x" + kLogicPuzzle.substr(1), 9)), OpenedFile::Unrecognised, 1,
         Kind::Sudoku, kEmpty81, false, {"Typ nicht erkannt, Rätsel nicht angelegt."}},
    };
}

class FileForms : public testing::TestWithParam<FormCase> {};

// Opened from a file, as "&Laden" opens it.
TEST_P(FileForms, ReadAsTheirFormSays) {
    const FormCase& c = GetParam();
    test::TempDir dir;
    Session s;
    ASSERT_FALSE(s.openFile(dir.write("puzzles.txt", c.content)));
    EXPECT_EQ(s.lastOpened(), c.opened);
    EXPECT_EQ(s.puzzleCount, c.puzzles);
    EXPECT_EQ(s.board.kind(), c.kind);
    EXPECT_EQ(solutionLine(s.board), c.board);
    EXPECT_EQ(s.board.Diagonale, c.diagonal);
    EXPECT_EQ(s.debugLines, c.debug);
}

INSTANTIATE_TEST_SUITE_P(AllForms, FileForms, testing::ValuesIn(formCases()));

class BareLineLists : public testing::Test {
protected:
    test::TempDir dir;
    Session s;
};

// The puzzle numbers count puzzle lines only, and a line that is rejected is named by its number.
TEST_F(BareLineLists, NumbersCountOnlyPuzzleLines) {
    ASSERT_FALSE(s.openFile(
        dir.write("list.txt", lf({"# eins", kLogicPuzzle, "", "#", std::string(80, '.') + "x", kSearchPuzzle}))));
    EXPECT_EQ(s.puzzleCount, 3);
    EXPECT_EQ(s.takeListPuzzle(3).lineIndex, 5);
    EXPECT_EQ(solutionLine(s.board), asBoardLine(kSearchPuzzle));
    EXPECT_EQ(s.takeListPuzzle(2).lineIndex, 4);
    EXPECT_EQ(s.debugLines, DebugList{"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #2"});
    EXPECT_EQ(s.puzzleNumber.value, 3);
}

// Recognised within the first 64 KiB, a list is then read whole.
TEST_F(BareLineLists, ListsLongerThanTheRecognitionRoomAreReadWhole) {
    std::string list = crlf(Lines(500, "# " + std::string(100, '=')));
    const int puzzles = 3000;
    for (int i = 0; i < puzzles; ++i) list += (i % 2 == 0 ? kLogicPuzzle : kSearchPuzzle) + "\n";
    ASSERT_GT(list.size(), 2 * tuning::kRecognitionBytes);
    ASSERT_FALSE(s.openFile(dir.write("long.txt", list)));
    EXPECT_EQ(s.puzzleCount, puzzles);
    EXPECT_EQ(s.takeListPuzzle(puzzles).lineIndex, 500 + puzzles - 1);
    EXPECT_EQ(solutionLine(s.board), asBoardLine(kSearchPuzzle));
}

// The solution file keeps the list's form: each puzzle line replaced by what solving left, "."
// for a cell left open, every other line as it stands, CR LF.
TEST_F(BareLineLists, SolutionFileKeepsTheForm) {
    const std::string lonely = "1" + std::string(80, '0');  // logic alone places nothing
    const std::string wrong = std::string(255, '.') + "G";
    for (const unsigned jobs : {1U, 2U}) {
        SCOPED_TRACE(jobs);
        const std::string path = dir.write("list.txt", lf({"# Sammlung", kLogicPuzzle, "", lonely, kSudokuGivenTwice}));
        Session solver;
        ASSERT_FALSE(solver.openFile(path));
        solver.solveOptions.wholeList = true;
        solver.solveOptions.autoSave = true;
        solver.solveJobs = jobs;
        solver.solve();
        EXPECT_EQ(test::TempDir::read(path + ".lsg"),
                  crlf({"# Sammlung", kLogicSolution, "", "1" + std::string(80, '.'), kSudokuGivenTwice}));

        const std::string tetra = dir.write("tetra.txt", lf({wrong, std::string(256, '_')}));
        Session lettered;
        ASSERT_FALSE(lettered.openFile(tetra));
        lettered.solveOptions.wholeList = true;
        lettered.solveOptions.autoSave = true;
        lettered.solveOptions.method = SolveMethod::Search;
        lettered.solveJobs = jobs;
        lettered.solve();
        const std::string solved = test::TempDir::read(tetra + ".lsg");
        ASSERT_EQ(solved.size(), 2 * (256 + 2));
        EXPECT_EQ(solved.substr(0, 258), wrong + "\r\n");
        EXPECT_EQ(solved.substr(258).find_first_not_of("0123456789ABCDEF"), 256U) << "a full grid";
    }
}

}  // namespace
}  // namespace rastrix

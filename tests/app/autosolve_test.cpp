/*
 * Runs Session's autosolve on puzzle files written into a temporary folder and checks what it
 * leaves behind: the board, the list lines, the messages, the puzzle number and the .lsg solution
 * file. A typical test opens a file, sets the solve options, calls solve() and compares the
 * result. Expected values are either written out literally or come from calling the loader, the
 * logic and the search directly, in plainListRun for whole lists. Since solve() changes the
 * session, the expected state has to be worked out from a copy or before the call. The last
 * message of a finished run holds a measured time, so it is checked by pattern and taken off
 * before lists of messages are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include <unistd.h>

#include "board/grid_check.hpp"
#include "board/text_view.hpp"
#include "support/board_fixtures.hpp"
#include "files/puzzle_format.hpp"
#include "app/session.hpp"
#include "files/text_file.hpp"
#include "support/random_boards.hpp"
#include "solver/backtrack.hpp"
#include "solver/logic_loop.hpp"
#include "app/number_text.hpp"
#include "support/temp_dir.hpp"
#include "support/time_line.hpp"

namespace rastrix {
namespace {

using test::isAnyTimeLine;
using test::isTimeLine;
using test::TempDir;

// qqwing_simple.txt and qqwing_expert.txt, first lines (made with the Debian qqwing 1.3.4
// generator, see ../shared/data/SOURCES.md): the first falls to logic alone, the second
// needs the search.
const std::string kLogicPuzzle = "..1.9...5...58734.......87..13..5..6..914.....573...9................967.3....5.4";
const std::string kSearchPuzzle = "...8.......2.15.6.7834......5.2.6...........4....4.....2.5....74.1....5.6.....12.";
// A full grid that keeps the diagonal rule, and a puzzle made of it.
const std::string kDiagonalGrid = "123456789456789123789123456214365897368972514597814632941638275832547961675291348";

// Blanks cells 0, step, 2 * step and so on in its own copy of the grid: step 2 empties 41 of 81
// cells, step 3 empties 27. The step must not be 0, or the loop would stay at cell 0 for ever.
std::string withHoles(std::string grid, std::size_t step) {
    for (std::size_t k = 0; k < grid.size(); k += step) grid[k] = '.';
    return grid;
}

std::string lowerCase(std::string s) { return asciiLower(s); }

// The last line gets its line end too, so the same helper builds both the input files and the
// exact text expected in a .lsg file. An empty list gives an empty text.
std::string crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// The debug list without its last line, which must be the time line.
DebugList withoutTimeLine(DebugList lines) {
    EXPECT_FALSE(lines.empty());
    // EXPECT_FALSE records the failure but carries on, so this return is what keeps back() and
    // pop_back() from being called on an empty list.
    if (lines.empty()) return lines;
    EXPECT_TRUE(isAnyTimeLine(lines.back())) << lines.back();
    lines.pop_back();
    return lines;
}

// What a list run leaves.
struct RunState {
    // plainListRun fills these members by position in its return statement, so their order has to
    // match it.
    std::vector<std::string> solved;
    DebugList debug;
    Board board;
    int puzzleNr;
};

// The list run written out plainly, one puzzle after the other on the session's own board:
// the state the command must leave after the first `puzzles` puzzles (all by default). A
// rejected line is left as it is.
RunState plainListRun(Session s, int puzzles = -1) {
    // The session is passed by value, so this run works on a copy and the caller can still solve
    // from the same starting point. Messages already in the copy stay in front of the new ones,
    // just as in the real run. Only a negative count means the whole list; 0 runs no puzzle and
    // returns the starting state.
    const int last = puzzles < 0 ? s.puzzleNumber.max : puzzles;
    for (int a = 1; a <= last; ++a) {
        // Loading must come before the puzzleRejected() test, which judges the line just taken. On
        // a rejection the loop goes on without touching the stored line, and the next puzzle meets
        // whatever board the loader left.
        const int line = s.takeListPuzzle(a).lineIndex;
        if (s.puzzleRejected()) continue;
        const bool search = s.solveOptions.method == SolveMethod::Search;
        FastAutoSolve(s.board, {search, s.puzzleNumber.value}, s.debugLines);
        // The logic pass runs in both modes; the search follows it on the same board and only in
        // search mode. solve() is expected to leave the same board, so this order must not change.
        if (s.board.KV > 0 && search) Backtrack(s.board);
        // The sign is tested before the cast, because a negative index turned into std::size_t
        // would become a huge position in the list.
        if (s.solveOptions.autoSave && line >= 0) s.solutionLines.replace(static_cast<std::size_t>(line), solutionLine(s.board));
    }
    return {s.solutionLines.toStrings(), s.debugLines, s.board, s.puzzleNumber.value};
}

// The messages are passed separately because a real run ends with a line the plain run does not
// have, the time line or the cancel line. The caller removes it first.
void expectState(const Session& s, const DebugList& debug, const RunState& want) {
    EXPECT_EQ(s.solutionLines, want.solved);
    EXPECT_EQ(debug, want.debug);
    EXPECT_TRUE(test::sameState(s.board, want.board));
    EXPECT_EQ(s.board.Diagonale, want.board.Diagonale);
    EXPECT_EQ(s.board.kind(), want.board.kind());
    EXPECT_EQ(s.puzzleNumber.value, want.puzzleNr);
}

// GoogleTest builds a new fixture object for each test, so no folder, file or session state
// carries over from one test to the next. The folder is declared before the session and is
// therefore destroyed after it.
class Autosolve : public testing::Test {
protected:
    // Gives back the path because the solution file is looked for at that path with .lsg added.
    // openFile's result converts to false when there was no error.
    std::string open(const std::vector<std::string>& lines, const std::string& name = "list.txt") {
        const std::string path = dir.write(name, crlf(lines));
        EXPECT_FALSE(s.openFile(path));
        return path;
    }
    // Sets the options of the fixture's session only; tests that create their own sessions set the
    // same three by hand. Tests of single-puzzle mode leave wholeList alone.
    void listMode(bool backtrack, bool save) {
        s.solveOptions.wholeList = true;
        s.solveOptions.method = backtrack ? SolveMethod::Search : SolveMethod::Logic;
        s.solveOptions.autoSave = save;
    }
    TempDir dir;
    Session s;
};

// ---- number text ----

TEST(GroupedWholeNumber, RoundsAndGroupsByThree) {
    // Rounding has to come before grouping: 999.5 becomes 1000 and only then gains its separator,
    // while 999.4 stays 999. The 0.5 case expects 1, which rules out rounding halves to the even
    // neighbour. An empty separator gives plain digits, and one of several bytes, such as U+202F,
    // must go in whole.
    const struct {
        double value;
        const char* separator;
        const char* text;
    } cases[] = {
        {0.0, ".", "0"},          {0.49, ".", "0"},           {0.5, ".", "1"},
        {999.4, ".", "999"},      {999.5, ".", "1.000"},      {1234567.49, ".", "1.234.567"},
        {1234567.5, ",", "1,234,568"}, {123456, "", "123456"}, {12345, "\u202f", "12\u202f345"},
        {100000, "'", "100'000"},
    };
    for (const auto& c : cases) EXPECT_EQ(groupedWholeNumber(c.value, c.separator), c.text) << c.value;
}

// ---- single-puzzle mode ----

TEST_F(Autosolve, SinglePuzzleModes) {
    const struct {
        std::string puzzle;
        bool backtrack;
        bool solved;
    } cases[] = {
        {kLogicPuzzle, false, true},
        {kSearchPuzzle, false, false},
        {kSearchPuzzle, true, true},
    };
    for (const auto& c : cases) {
        Session fresh;
        ASSERT_FALSE(fresh.openFile(dir.write("one.txt", crlf({"[Matrix=9x9]", c.puzzle}))));
        fresh.solveOptions.method = c.backtrack ? SolveMethod::Search : SolveMethod::Logic;
        // Copied before solve() changes the board, then advanced by direct calls to the same
        // solvers. For the search puzzle in logic mode this leaves an unfinished board, so the
        // comparison covers partial results as well as full solutions.
        Board expected = fresh.board;
        DebugList none;
        FastAutoSolve(expected, {c.backtrack, 1}, none);
        if (expected.KV > 0 && c.backtrack) Backtrack(expected);

        const AutosolveOutcome outcome = fresh.solve();
        EXPECT_FALSE(outcome.fileError);
        EXPECT_FALSE(outcome.cancelled);
        EXPECT_EQ(outcome.unsolved, c.solved ? 0 : 1);
        EXPECT_TRUE(test::sameState(fresh.board, expected));
        EXPECT_EQ(isSolvedGrid(fresh.board), c.solved);
        ASSERT_EQ(fresh.debugLines.size(), 1u);
        EXPECT_TRUE(isTimeLine(fresh.debugLines[0], 1)) << fresh.debugLines[0];
        EXPECT_EQ(fresh.boardText, boardView(fresh.board)) << "the view shows the board as it ends";
        EXPECT_FALSE(std::filesystem::exists(dir.file("one.txt.lsg")));
    }
}

TEST_F(Autosolve, SinglePuzzleModeNamesThePuzzleNumberAndRedraws) {
    open({"[Matrix=9x9]", kSearchPuzzle, kLogicPuzzle, kSearchPuzzle});
    // Puzzle 2 is the one that logic alone can finish, so a solved board is expected whichever
    // method a new session starts with. Its number also differs from 1, so a time line that named
    // the first puzzle would be noticed.
    s.choosePuzzle(2);
    s.thousandsSeparator = "'";
    const auto view = s.boardText;
    s.solve();
    ASSERT_EQ(s.debugLines.size(), 1u);
    EXPECT_TRUE(isTimeLine(s.debugLines[0], 2, "'")) << s.debugLines[0];
    EXPECT_NE(s.boardText, view);
    EXPECT_EQ(s.boardText.front().find(' '), std::string::npos) << "the solved board is shown";
}

// Both list options are switched on here, yet solveBoardOnHand must leave the stored lines as they
// are and write no .lsg file. Its method comes in as an argument.
TEST_F(Autosolve, GeneratorCallSolvesTheBoardOnHandWhateverTheListOptionSays) {
    const std::string path = open({"[Matrix=9x9]", kLogicPuzzle, kLogicPuzzle});
    listMode(false, true);
    const auto solved = s.solutionLines;
    s.solveBoardOnHand(SolveMethod::Logic);
    EXPECT_TRUE(isSolvedGrid(s.board));
    EXPECT_EQ(s.solutionLines, solved);
    ASSERT_EQ(s.debugLines.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The rest of the line is the measured time, which differs between runs.
    EXPECT_EQ(s.debugLines[0].rfind("Puzzle #1, Rechenzeit: ", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(path + ".lsg"));
}

TEST_F(Autosolve, ContradictionInLogicModeIsReportedWithTheNumber) {
    // In puzzle 3 the last cell of row 0 has 1 to 8 in its row and the 9 at index 17, row 1 and
    // column 8, below it in its column. That leaves it no value, although no given is repeated, so
    // the loader accepts the line and the contradiction shows up during solving.
    open({"[Matrix=9x9]", kLogicPuzzle, kLogicPuzzle, "12345678.........9" + std::string(63, '.')});
    s.choosePuzzle(3);
    s.solve();
    ASSERT_EQ(s.debugLines.size(), 2u);
    EXPECT_EQ(s.debugLines[0], "FastAutoSolve, Error: Puzzle #3 is not a true sudoku-puzzle");
    EXPECT_TRUE(isTimeLine(s.debugLines[1], 3));
}

// ---- list mode ----

TEST_F(Autosolve, ListModeStoresEachSolutionAtItsLine) {
    const std::string grid16 = test::patternGrid("tetradoku");
    const std::string grid25 = test::patternGrid("pentadoku");
    // Puzzles 1 to 4 stand at indexes 1, 3, 5 and 8. The headers between them, the unknown one
    // included, must come back unchanged, so a solution has to be stored by line index and not by
    // puzzle number.
    const std::vector<std::string> lines = {
        "[Matrix=9x9]", kLogicPuzzle, "[Diagonale=false]", kSearchPuzzle, "[Matrix=16x16]",
        lowerCase(withHoles(grid16, 3)), "[Unbekannt]", "[Matrix=25x25]", lowerCase(withHoles(grid25, 4)),
    };
    const std::string path = open(lines);
    listMode(true, true);
    s.thousandsSeparator = "\u202f";
    const AutosolveOutcome outcome = s.solve();
    EXPECT_FALSE(outcome.fileError);
    EXPECT_EQ(outcome.unsolved, 0);

    std::vector<std::string> expected = lines;
    // Only the 9 x 9 solutions need working out. The two larger puzzles were made by blanking
    // cells of known grids, and those grids are the expected lines.
    for (std::size_t i : {1u, 3u}) {
        Board b = test::boardFrom("sudoku", lines[i]);
        DebugList none;
        FastAutoSolve(b, {true, 1}, none);
        if (b.KV > 0) Backtrack(b);
        ASSERT_TRUE(isSolvedGrid(b));
        expected[i] = solutionLine(b);
    }
    expected[5] = grid16;
    expected[8] = grid25;
    EXPECT_EQ(s.solutionLines, expected);
    EXPECT_EQ(TempDir::read(path + ".lsg"), crlf(expected));
    // These two checks are about the test data: without capital letters in the grids, feeding the
    // puzzles in lower case and expecting upper case back would prove nothing.
    EXPECT_NE(grid16.find('F'), std::string::npos);
    EXPECT_NE(grid25.find('Y'), std::string::npos);

    ASSERT_EQ(s.debugLines.size(), 1u);
    // A list run is timed as a whole, and its time line is checked with number 0 instead of a
    // puzzle number.
    EXPECT_TRUE(isTimeLine(s.debugLines[0], 0, "\u202f")) << s.debugLines[0];
    EXPECT_EQ(s.puzzleNumber.value, 4);
    EXPECT_TRUE(s.board.Pentadoku());
    EXPECT_EQ(solutionLine(s.board), grid25);
    EXPECT_EQ(s.boardText.size(), 29u) << "the view shows the last puzzle";
}

TEST_F(Autosolve, ListModeWithoutSavingWritesTheListAsItStands) {
    const std::vector<std::string> lines = {"[Matrix=9x9]", kLogicPuzzle, kSearchPuzzle};
    const std::string path = open(lines, "plain.txt");
    // Switching autoSave off keeps solutions out of the list lines, but the .lsg file is still
    // written. After this first run it therefore holds the unsolved puzzles exactly as they were
    // read.
    listMode(false, false);
    s.solve();
    EXPECT_EQ(TempDir::read(path + ".lsg"), crlf(lines));
    EXPECT_EQ(s.solutionLines, lines);

    // Solutions stored by one run are written again by the next.
    s.solveOptions.autoSave = true;
    s.solve();
    const std::vector<std::string> withSolutions = s.solutionLines.toStrings();
    EXPECT_NE(withSolutions, lines);
    // The third run saves nothing new, so the file must show what the second run left in the list.
    // Had a run reset the lines to the puzzles, the two texts would differ.
    s.solveOptions.autoSave = false;
    s.solve();
    EXPECT_EQ(TempDir::read(path + ".lsg"), crlf(withSolutions));
}

TEST_F(Autosolve, LogicModeStoresEmptyCellsAndWrongLinesAsBars) {
    const std::string path = open({"[Matrix=9x9]", kSearchPuzzle, kLogicPuzzle + "1", kLogicPuzzle});
    listMode(false, true);
    const AutosolveOutcome outcome = s.solve();
    EXPECT_EQ(outcome.unsolved, 2) << "the puzzle logic cannot finish and the rejected line";
    EXPECT_NE(s.solutionLines[1].find('|'), std::string::npos);
    EXPECT_EQ(s.solutionLines[1].size(), 81u);
    EXPECT_EQ(s.solutionLines[2], kLogicPuzzle + "1") << "the rejected line as it stands";
    EXPECT_EQ(s.solutionLines[3].find('|'), std::string::npos);
    // A rejected line still uses up its number: the line one character too long is puzzle 2, and
    // the logic puzzle behind it is number 3.
    EXPECT_EQ(withoutTimeLine(s.debugLines), DebugList{"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #2"});
    EXPECT_EQ(s.puzzleNumber.value, 3);
}

TEST_F(Autosolve, PuzzlesWithoutKindHeaderBuildOnThePreviousBoard) {
    // Puzzle 1 has an empty cell without candidates; puzzle 2's line is rejected and not solved,
    // so the board stays as puzzle 1 left it and the number field still names puzzle 1; puzzle
    // 3's givens fall on cells puzzle 1 filled.
    const std::string dead = "12345678.........9" + std::string(63, '.');
    open({"[Diagonale=false]", dead, "123", kLogicPuzzle});
    listMode(false, true);
    // Taken before solve(), which changes the session the reference run has to start from.
    const RunState want = plainListRun(s);
    s.solve();
    expectState(s, withoutTimeLine(s.debugLines), want);
    // The reference run itself is held against literal messages here. Otherwise a change in the
    // loader or the logic would alter both runs alike and go unnoticed.
    EXPECT_EQ(want.debug, (DebugList{
                                     "FastAutoSolve, Error: Puzzle #1 is not a true sudoku-puzzle",
                                     "LoadPuzzleFromList: Falsche Vorgaben für Rätsel #2",
                                     "FastAutoSolve, Error: Puzzle #3 is not a true sudoku-puzzle",
                                 }));
    EXPECT_EQ(s.solutionLines[3].substr(0, 8), "12345678") << "puzzle 1's values stay under puzzle 3";
}

TEST_F(Autosolve, DiagonalListsKeepTheDiagonals) {
    // Step 2 blanks the even indexes. The cells of both diagonals, 0, 10, ... 80 and 8, 16, ...
    // 72, are all even, so no given shows what the diagonals should hold and the solver has to
    // apply the rule itself.
    const std::string puzzle = withHoles(kDiagonalGrid, 2);
    open({"[Matrix=9x9]", puzzle, "[Diagonale=true]", std::string(81, '.'), puzzle});
    listMode(true, true);
    const AutosolveOutcome outcome = s.solve();
    EXPECT_EQ(outcome.unsolved, 0);
    for (std::size_t i : {3u, 4u}) {
        Board b = test::boardFrom("sudoku", s.solutionLines[i], true);
        EXPECT_TRUE(isSolvedGrid(b)) << s.solutionLines[i];
    }
    EXPECT_EQ(s.solutionLines[4], kDiagonalGrid);
    EXPECT_TRUE(s.board.Diagonale);
}

// What was open before has no say: after a diagonal list, a list without diagonal headers is
// solved exactly as in a freshly started program, in both modes and by kind.
TEST_F(Autosolve, ListAfterADiagonalListSolvesAsInAFreshProgram) {
    // The constant seed makes the generated position the same each time the test runs, so a
    // failure can be repeated.
    std::mt19937_64 rng(7);
    const std::string pentadoku = solutionLine(test::randomPosition(5, 0.75, rng));
    const std::vector<std::vector<std::string>> lists = {
        {"[Matrix=9x9]", kLogicPuzzle, kSearchPuzzle, withHoles(kDiagonalGrid, 3)},
        {"[Matrix=25x25]", pentadoku},
    };
    for (const auto& lines : lists) {
        for (const bool backtrack : {false, true}) {
            SCOPED_TRACE(lines.front() + (backtrack ? ", search" : ", logic"));
            const std::string path = dir.write("plain.txt", crlf(lines));
            Session fresh;
            ASSERT_FALSE(fresh.openFile(path));
            Session after;
            ASSERT_FALSE(after.openFile(dir.write("diagonal.txt", crlf({"[Matrix=9x9]", "[Diagonale=true]",
                                                                                     withHoles(kDiagonalGrid, 2)}))));
            ASSERT_FALSE(after.openFile(path));
            // Both sessions get the same options and the same list, so a difference in the results
            // can come only from the diagonal list that one of them opened earlier.
            for (Session* run : {&fresh, &after}) {
                run->solveOptions.wholeList = true;
                run->solveOptions.method = backtrack ? SolveMethod::Search : SolveMethod::Logic;
                run->solveOptions.autoSave = true;
                run->solve();
            }
            EXPECT_EQ(after.solutionLines, fresh.solutionLines);
            EXPECT_FALSE(after.board.Diagonale);
        }
    }
}

TEST_F(Autosolve, ListPuzzleWithAGivenTwiceIsHandledAsAWrongLine) {
    std::string clash = kLogicPuzzle;
    clash.replace(0, 4, "11.1");  // row 0 holds 1 three times
    for (const bool backtrack : {false, true}) {
        Session run;
        // The clashing line is the last in the list, so the board, the number and the rejected
        // flag seen after the run are those the loader left and are not covered up by a later
        // puzzle.
        ASSERT_FALSE(run.openFile(dir.write("clash.txt", crlf({"[Matrix=9x9]", kLogicPuzzle, clash}))));
        run.solveOptions.wholeList = true;
        run.solveOptions.method = backtrack ? SolveMethod::Search : SolveMethod::Logic;
        run.solveOptions.autoSave = true;
        const AutosolveOutcome outcome = run.solve();
        EXPECT_EQ(outcome.unsolved, 1);
        EXPECT_EQ(withoutTimeLine(run.debugLines), DebugList{"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #2"});
        EXPECT_EQ(run.puzzleNumber.value, 1) << "the number field keeps the last puzzle placed";
        EXPECT_TRUE(run.puzzleRejected());
        EXPECT_EQ(run.solutionLines[2], clash) << "neither solved nor searched";
        EXPECT_EQ(run.board.KV, 81) << "the empty board the loader leaves";
    }
}

// Every kind of line a list can hold, in one list: only the lines the loader takes are solved;
// a rejected line stays in the solution file as it stands, whatever the mode and the workers.
TEST_F(Autosolve, OnlyLinesTheLoaderTakesAreSolved) {
    // Writes 1 into cells 0 and 1 of a row that already holds a 1 at cell 2, which gives the
    // loader givens it must refuse.
    std::string twoOnesInRow0 = kLogicPuzzle;
    twoOnesInRow0.replace(0, 2, "11");
    std::string diagonalClash(81, '.');  // (0,0) and (4,4): no row, column or block in common
    // Index 40 is 4 * 9 + 4, the centre cell. Both sevens lie on the main diagonal, so the line
    // has the right length and passes the ordinary rules, but no diagonal board can be completed
    // from it.
    diagonalClash[0] = diagonalClash[40] = '7';
    const struct {
        const char* what;
        std::string line;
        int fileLine;  // its index in the list below
        bool rejected;
    } rows[] = {
        {"valid, without a kind header in front", kLogicPuzzle, 1, false},
        {"too short", "12345xx", 3, true},
        {"too long", kLogicPuzzle + "1", 4, true},
        {"refused givens", twoOnesInRow0, 5, true},
        {"valid, needs the search", kSearchPuzzle, 6, false},
        {"givens clash only on a diagonal", diagonalClash, 8, false},
        {"refused givens, last in the list", twoOnesInRow0, 9, true},
    };
    const std::vector<std::string> lines = {"[Diagonale=false]", rows[0].line, "[Matrix=9x9]", rows[1].line,
                                            rows[2].line,        rows[3].line, rows[4].line,   "[Diagonale=true]",
                                            rows[5].line,        rows[6].line};
    // The indexes in the table are kept by hand, with headers at 0, 2 and 7. If a line is added to
    // the list without moving them, the test stops here instead of checking the wrong lines.
    for (const auto& row : rows) ASSERT_EQ(lines.at(static_cast<std::size_t>(row.fileLine)), row.line);

    for (const bool backtrack : {false, true}) {
        // Filled by the pass with one worker and compared in the pass with four, so 1 has to stay
        // first in the list of job counts. It starts empty again for each method, because logic
        // and search may leave different messages.
        std::optional<DebugList> debugOfOneWorker;
        for (const unsigned jobs : {1U, 4U}) {
            SCOPED_TRACE(std::string(backtrack ? "search" : "logic") + ", jobs " + std::to_string(jobs));
            Session run;
            ASSERT_FALSE(run.openFile(dir.write("kinds.txt", crlf(lines))));
            // Drops what opening the file may have reported, so that a rejection message is
            // counted once, from the run itself.
            run.debugLines.clear();
            run.solveOptions.wholeList = true;
            run.solveOptions.method = backtrack ? SolveMethod::Search : SolveMethod::Logic;
            run.solveOptions.autoSave = true;
            run.solveJobs = jobs;
            const AutosolveOutcome outcome = run.solve();
            const std::string lsg = TempDir::read(dir.file("kinds.txt.lsg"));
            EXPECT_EQ(lsg.substr(0, lsg.find("\r\n")), "[Diagonale=false]");

            int number = 0;
            for (const auto& row : rows) {
                // Counts rejected rows too and is raised before the continue below, since the
                // loader's messages number the puzzles by their place in the list.
                ++number;
                SCOPED_TRACE(row.what);
                const std::string stored(run.solutionLines[static_cast<std::size_t>(row.fileLine)]);
                const std::string rejection = "LoadPuzzleFromList: Falsche Vorgaben für Rätsel #" + std::to_string(number);
                const bool reported = std::count(run.debugLines.begin(), run.debugLines.end(), rejection) == 1;
                EXPECT_EQ(reported, row.rejected);
                if (row.rejected) {
                    EXPECT_EQ(stored, row.line) << "a rejected line stays as it stands";
                    continue;
                }
                ASSERT_EQ(stored.size(), 81u);
                EXPECT_TRUE(keepsGivens(test::boardFrom("sudoku", stored), row.line)) << stored;
            }
            EXPECT_TRUE(isSolvedGrid(test::boardFrom("sudoku", run.solutionLines[1])));
            EXPECT_EQ(isSolvedGrid(test::boardFrom("sudoku", run.solutionLines[6])), backtrack);
            EXPECT_NE(run.solutionLines[8], diagonalClash) << "solved as far as it goes, in the list's form";
            EXPECT_FALSE(isSolvedGrid(test::boardFrom("sudoku", run.solutionLines[8], true)));
            // Four of the seven lines are rejected and the one with the diagonal clash has no
            // solution, which makes 5. In logic mode the puzzle that needs the search is left over
            // as well, which makes 6.
            EXPECT_EQ(outcome.unsolved, backtrack ? 5 : 6);
            EXPECT_EQ(run.board.KV, 81) << "the last line was rejected: the empty board the loader left";
            EXPECT_EQ(run.puzzleNumber.value, 6) << "the last puzzle the loader took";
            EXPECT_TRUE(run.puzzleRejected());
            // Only the loader's lines, the search's or logic's messages for the lines it took, and the time line.
            const DebugList debug = withoutTimeLine(run.debugLines);
            if (debugOfOneWorker) {
                EXPECT_EQ(debug, *debugOfOneWorker);
            } else {
                debugOfOneWorker = debug;
            }
        }
    }
}

// The board on hand that is not its file's puzzle: a rejected puzzle stays as the loader left it
// and a text whose reading stopped at a row too long counts as unsolved even when completed.
TEST_F(Autosolve, PuzzleOnHandThatIsNotTheFilesPuzzle) {
    const std::string grid = kDiagonalGrid;
    std::vector<std::string> rowTooLong = {"Sudoku"};
    for (int y = 0; y < 8; ++y) rowTooLong.push_back(grid.substr(static_cast<std::size_t>(y) * 9, 9));
    // Row 8 starts at index 72 and gets a tenth character. All 81 cells can be filled from this
    // text, which is what makes the case special: the board is complete, but the puzzle must still
    // count as unsolved.
    rowTooLong.push_back(grid.substr(72) + "1");
    const struct {
        const char* what;
        std::vector<std::string> file;
        int number;  // the puzzle chosen in the list, 0 for a single-puzzle text
        int emptyAfter;
    } cases[] = {
        {"single text with a given twice", {"Sudoku", "1 1"}, 0, 81},
        {"list line of the wrong length", {"[Matrix=16x16]", kLogicPuzzle}, 1, 256},
        {"list line with a given twice", {"[Matrix=9x9]", kLogicPuzzle, "11" + kLogicPuzzle.substr(2)}, 2, 81},
        {"single text with a row too long", rowTooLong, 0, 0},
    };
    for (const auto& c : cases) {
        for (const bool backtrack : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (backtrack ? ", search" : ", logic"));
            Session run;
            ASSERT_FALSE(run.openFile(dir.write("one.txt", crlf(c.file))));
            if (c.number > 0) {
                // Selects the line to test in a list. With number 0 the puzzle that openFile() put
                // on the board is used.
                run.choosePuzzle(c.number);
            }
            // Makes sure the case really gives a puzzle that was not read properly; otherwise the
            // checks below would run on an ordinary one.
            ASSERT_NE(run.puzzleRead, PuzzleRead::Read);
            // Kept before solving: the run may add its time line to the loader's messages and
            // nothing else.
            const DebugList loaderLines = run.debugLines;
            run.solveOptions.method = backtrack ? SolveMethod::Search : SolveMethod::Logic;
            const AutosolveOutcome outcome = run.solve();
            EXPECT_EQ(outcome.unsolved, 1);
            EXPECT_EQ(outcome.partlyRead, run.puzzleRead == PuzzleRead::RowTooLong);
            EXPECT_EQ(run.board.KV, c.emptyAfter);
            EXPECT_EQ(withoutTimeLine(run.debugLines), loaderLines);
            EXPECT_EQ(run.boardText, boardView(run.board));
        }
    }
}

// Lists of every kind, with headers changing at random, wrong lengths, lower case and
// positions without completion: the workers must leave what the plain run leaves.
// For the search, only dense 9 x 9 positions, which it settles quickly.
std::vector<std::string> mixedList(std::uint64_t seed, int puzzles, bool forSearch) {
    const bool nineOnly = forSearch;
    // All random choices draw from this one generator, so an extra draw anywhere changes the rest
    // of the list. Some draws are skipped by the conditions, for instance when p is below 3.
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<std::string> lines = {"[Diagonale=false]"};
    int bw = 3;
    bool kindGiven = false;
    for (int p = 0; p < puzzles; ++p) {
        // The first three puzzles get no kind header, so they are laid on the board that was on
        // hand before the list was opened. Later ones have a 20 in 100 chance of a new header,
        // since percent gives 0 to 99.
        if (p >= 3 && percent(rng) < 20) {
            // Outside search lists, 60 in 100 new headers are 9 x 9. The remaining 40 are split 70
            // to 30, which gives about 28 for 16 x 16 and 12 for 25 x 25.
            bw = nineOnly || percent(rng) < 60 ? 3 : percent(rng) < 70 ? 4 : 5;
            lines.push_back(bw == 3 ? "[Matrix=9x9]" : bw == 4 ? "[Matrix=16x16]" : "[Matrix=25x25]");
            kindGiven = true;
        }
        if (percent(rng) < 10) lines.push_back(percent(rng) < 50 ? "[Diagonale=true]" : "[Diagonale=false]");
        if (!kindGiven) bw = 3;
        // The share of filled cells asked for runs from 0.6 to about 0.85 for the search, from
        // 0.45 to about 0.70 for 9 x 9 logic lists and from 0.7 to about 0.90 for the larger
        // boards.
        const double density = forSearch ? 0.6 + percent(rng) / 400.0 : bw == 3 ? 0.45 + percent(rng) / 400.0
                                                                                : 0.7 + percent(rng) / 500.0;
        std::string line = solutionLine(test::randomPosition(bw, density, rng));
        // solutionLine writes an empty cell as a bar, and copying a bar would remove a value
        // instead of doubling one, hence the test on cell 1.
        if (percent(rng) < 5 && line[1] != '|') line[0] = line[1];  // a value twice in row 0, or on the board in force
        // Shortening and lengthening are drawn independently. When both happen, the line has its
        // right length again but ends in 1, which may or may not fit the position.
        if (percent(rng) < 8) line.pop_back();
        if (percent(rng) < 5) line += '1';
        if (percent(rng) < 20) line = lowerCase(line);
        lines.push_back(line);
    }
    return lines;
}

TEST_F(Autosolve, WorkersLeaveWhatThePlainRunLeaves) {
    // The last case has 5 puzzles against up to 8 workers, so some workers may find nothing to do.
    // The fourth one leaves autoSave off, so there the workers must leave the list lines as they
    // were read.
    const struct {
        std::uint64_t seed;
        int puzzles;
        bool backtrack;
        bool save;
    } cases[] = {
        {1, 40, false, true}, {2, 300, false, true}, {3, 120, true, true}, {4, 40, true, false}, {5, 5, false, true},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = mixedList(c.seed, c.puzzles, c.backtrack);
        Session start;
        // The board on hand before opening the list, on which the first puzzles are laid: a
        // 16 x 16 board makes their 9 x 9 lines the wrong length.
        if (!c.backtrack) start.board.ClrArray("tetradoku");
        ASSERT_FALSE(start.openFile(dir.write("mixed.txt", crlf(lines))));
        start.solveOptions.wholeList = true;
        start.solveOptions.method = c.backtrack ? SolveMethod::Search : SolveMethod::Logic;
        start.solveOptions.autoSave = c.save;
        // One reference serves all job counts. Each run below starts from its own copy of the
        // opened session, messages included, so no run sees what the one before it stored.
        const RunState want = plainListRun(start);
        for (unsigned jobs : {1U, 2U, 8U}) {
            SCOPED_TRACE("seed " + std::to_string(c.seed) + ", jobs " + std::to_string(jobs));
            Session run = start;
            run.solveJobs = jobs;
            const AutosolveOutcome outcome = run.solve();
            EXPECT_FALSE(outcome.fileError);
            EXPECT_FALSE(outcome.cancelled);
            expectState(run, withoutTimeLine(run.debugLines), want);
            EXPECT_EQ(TempDir::read(dir.file("mixed.txt.lsg")), crlf(want.solved));
        }
    }
}

TEST_F(Autosolve, UnsolvedCountsPuzzlesWhoseGivensOrRulesAreNotKept) {
    std::string clash = kLogicPuzzle;
    clash[1] = clash[2];  // the same value twice in row 0: the second given is refused
    open({"[Matrix=9x9]", kLogicPuzzle, clash, "[Diagonale=true]", withHoles(test::patternGrid("sudoku"), 5)});
    listMode(true, false);
    // The first puzzle is solved. The second is refused for its repeated 1, and the third comes
    // from an ordinary pattern grid but is judged with the diagonal rule in force, so these two
    // are counted.
    EXPECT_EQ(s.solve().unsolved, 2);
}

// ---- what the list mode does when no list is loaded ----

TEST_F(Autosolve, NoListLoadedSolvesTheBoardOnHand) {
    const struct {
        const char* name;
        std::vector<std::string> secondFile;  // opened after a list; empty: no file at all
    } cases[] = {
        {"nothing opened", {}},
        {"single puzzle after a list", {"Sudoku", " 1", "", "  3"}},
        {"unrecognised file after a list", {"Kakuro", "[Matrix=9x9]", kSearchPuzzle}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        Session fresh;
        // A real list is opened first, so that lines or a list state left over from it would show
        // up once a file that is not a list has taken its place.
        if (!c.secondFile.empty()) {
            ASSERT_FALSE(fresh.openFile(folder.write("list.txt", crlf({"[Matrix=9x9]", kSearchPuzzle}))));
            ASSERT_FALSE(fresh.openFile(folder.write("other.txt", crlf(c.secondFile))));
            // Clears the loading messages, because the test counts exactly two lines: the notice
            // that no list is loaded and the time line.
            fresh.clearDebugLines();
        }
        const auto solved = fresh.solutionLines;
        fresh.solveOptions.wholeList = true;
        fresh.solveOptions.autoSave = true;
        fresh.solveOptions.method = SolveMethod::Search;
        const std::size_t files = folder.entries();
        const AutosolveOutcome outcome = fresh.solve();
        EXPECT_FALSE(outcome.fileError);
        EXPECT_EQ(outcome.unsolved, 0);
        EXPECT_TRUE(isSolvedGrid(fresh.board));
        ASSERT_EQ(fresh.debugLines.size(), 2u);
        EXPECT_EQ(fresh.debugLines[0], "Keine Rätselliste geladen.");
        EXPECT_TRUE(isTimeLine(fresh.debugLines[1], 1)) << fresh.debugLines[1];
        EXPECT_EQ(fresh.solutionLines, solved);
        EXPECT_EQ(folder.entries(), files) << "no solution file";
    }
}

// With a header but no puzzle line, the run still tries puzzle 1 and reports it as rejected. The
// header takes effect all the same: the board ends up 16 x 16, and the file gets the header back
// unchanged.
TEST_F(Autosolve, ListWithoutPuzzleLinesStoresNothing) {
    const std::string path = open({"[Matrix=16x16]"});
    listMode(false, true);
    s.clearDebugLines();
    s.solve();
    EXPECT_EQ(withoutTimeLine(s.debugLines), DebugList{"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1"});
    EXPECT_EQ(s.solutionLines, std::vector<std::string>{"[Matrix=16x16]"});
    EXPECT_EQ(TempDir::read(path + ".lsg"), "[Matrix=16x16]\r\n");
    EXPECT_TRUE(s.board.Tetradoku());
}

// ---- failures ----

TEST_F(Autosolve, UnwritableSolutionFile) {
    // Each entry spoils the place of the solution file in its own way, and reason is a part of the
    // message expected for it. The lambdas capture nothing, which is what lets them convert to
    // plain function pointers.
    const struct {
        const char* name;
        void (*block)(const std::string& target);
        const char* reason;
    } cases[] = {
        {"folder in its place", [](const std::string& t) { std::filesystem::create_directory(t); }, "Verzeichnis"},
        {"link to a full device", [](const std::string& t) { std::filesystem::create_symlink("/dev/full", t); },
         "Speicherplatz"},
        {"missing folder", [](const std::string&) {}, "nicht gefunden"},
        {"link to itself", [](const std::string& t) { std::filesystem::create_symlink(t, t); }, "Verknüpfungen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing to /dev/full fails as on a disk with no space left; where the device is missing
        // or not writable the case is skipped. The conversion to std::string matters, since
        // comparing two const char* would compare addresses and not text.
        if (std::string(c.reason) == "Speicherplatz" && access("/dev/full", W_OK) != 0) continue;
        TempDir folder;
        Session fresh;
        const std::string path = folder.write("list.txt", crlf({"[Matrix=9x9]", kLogicPuzzle}));
        ASSERT_FALSE(fresh.openFile(path));
        c.block(path + ".lsg");
        // The name is changed after the list has been read, so the puzzles load normally and the
        // failure comes when the .lsg file is to be created in a folder that does not exist.
        if (std::string(c.reason) == "nicht gefunden") fresh.fileName = folder.file("gone/list.txt");
        fresh.solveOptions.wholeList = true;
        fresh.solveOptions.autoSave = true;
        const auto view = fresh.boardText;
        const AutosolveOutcome outcome = fresh.solve();
        // ASSERT and not EXPECT, because the next line dereferences the error. The solving itself
        // succeeded, so the solution must still be in the list and on the board, although the view
        // was not redrawn.
        ASSERT_TRUE(outcome.fileError);
        EXPECT_NE(outcome.fileError->find(c.reason), std::string::npos) << *outcome.fileError;
        EXPECT_TRUE(fresh.debugLines.empty()) << "no time line";
        EXPECT_EQ(fresh.boardText, view) << "not redrawn";
        EXPECT_EQ(fresh.solutionLines[1].find('|'), std::string::npos) << "the solution stays in the list";
        EXPECT_TRUE(isSolvedGrid(fresh.board));
    }
}

// A link in the solution file's place stays a link: the file it names gets the solutions,
// wherever it lies and also when it is not there yet.
TEST_F(Autosolve, SolutionFileIsWrittenThroughALink) {
    const struct {
        const char* name;
        bool targetExists;
        bool relative;
        bool viaSecondLink;
    } cases[] = {
        {"link to a file", true, false, false},
        {"relative link", true, true, false},
        {"link to a file not yet there", false, false, false},
        {"link to a link", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        std::filesystem::create_directory(folder.file("kept"));
        const std::string target = folder.file("kept/solutions.lsg");
        if (c.targetExists) folder.write("kept/solutions.lsg", "old solutions\r\n");
        // A relative link target is resolved from the folder the link lies in, not from the
        // working directory, so this text works wherever the temporary folder is.
        std::string named = c.relative ? "kept/solutions.lsg" : target;
        if (c.viaSecondLink) {
            // Makes a chain of two links: list.txt.lsg points to kept/latest.lsg, which points to
            // solutions.lsg beside it. Both must be followed before the solutions reach the target
            // file.
            std::filesystem::create_symlink("solutions.lsg", folder.file("kept/latest.lsg"));
            named = "kept/latest.lsg";
        }
        Session fresh;
        const std::string path = folder.write("list.txt", crlf({"[Matrix=9x9]", kLogicPuzzle}));
        ASSERT_FALSE(fresh.openFile(path));
        std::filesystem::create_symlink(named, path + ".lsg");
        fresh.solveOptions.wholeList = true;
        fresh.solveOptions.autoSave = true;
        const AutosolveOutcome outcome = fresh.solve();
        ASSERT_FALSE(outcome.fileError) << *outcome.fileError;
        ASSERT_TRUE(std::filesystem::is_symlink(path + ".lsg")) << "replaced by a file";
        // read_symlink returns the text stored in the first link without following it, so this
        // also notices a link that was recreated with a different target.
        EXPECT_EQ(std::filesystem::read_symlink(path + ".lsg"), named);
        EXPECT_EQ(TempDir::read(target), crlf(fresh.solutionLines.toStrings()));
        EXPECT_EQ(fresh.solutionLines[1].find('|'), std::string::npos) << "a solution, not the puzzle";
        EXPECT_EQ(folder.entries(), 3u) << "the list, the link and the folder; no temporary file";
    }
}

TEST_F(Autosolve, SolutionFileFailingHalfwayKeepsTheOldOne) {
    std::vector<std::string> lines = {"[Matrix=9x9]"};
    // Fifty lines of 81 characters with their line ends, plus the header, make 14 + 50 * 83 = 4164
    // bytes, a file long enough for writing to fail partway.
    for (int i = 0; i < 50; ++i) lines.push_back(kLogicPuzzle);
    const std::string path = open(lines);
    const std::string old = dir.write("list.txt.lsg", "old solutions\r\n");
    ASSERT_EQ(path + ".lsg", old);
    const std::size_t entries = dir.entries();
    listMode(false, true);
    failWritesAfterForTesting(300);
    const AutosolveOutcome outcome = s.solve();
    // Switched off before the first assertion: ASSERT_TRUE leaves the test when it fails, and the
    // simulated failure would then still be on for later writes in the same process.
    failWritesAfterForTesting(-1);
    ASSERT_TRUE(outcome.fileError);
    EXPECT_NE(outcome.fileError->find("Ein-/Ausgabefehler"), std::string::npos) << *outcome.fileError;
    EXPECT_EQ(TempDir::read(old), "old solutions\r\n");
    EXPECT_EQ(dir.entries(), entries) << "no temporary file left";
    EXPECT_EQ(s.solutionLines.size(), lines.size());
    EXPECT_EQ(s.solutionLines.back().find('|'), std::string::npos) << "the solutions stay in the list";

    EXPECT_FALSE(s.solve().fileError) << "the program goes on";
    // The header and its line end are 12 + 2 = 14 characters, enough to show that the old text has
    // been replaced.
    EXPECT_EQ(TempDir::read(old).substr(0, 14), "[Matrix=9x9]\r\n");
}

// ---- cancel ----

TEST_F(Autosolve, CancelBeforeTheSearchLeavesTheBoardAsBefore) {
    open({"[Matrix=9x9]", kSearchPuzzle});
    s.solveOptions.method = SolveMethod::Search;
    const Board before = s.board;
    AutosolveControl control;
    // Set before solve() starts, so the request is already there at the first check, and the
    // result does not depend on timing.
    control.cancel = true;
    const AutosolveOutcome outcome = s.solve(&control);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(test::sameState(s.board, before));
    EXPECT_EQ(s.debugLines, DebugList{"Abgebrochen, keine Lösungsdatei geschrieben."});
}

TEST_F(Autosolve, CancelledListKeepsWhatThePlainRunHadAtSomePuzzle) {
    // The list is long so that the cancel request, sent after 50 finished puzzles, will normally
    // arrive while many are still waiting. The test also accepts a run that finishes first.
    constexpr int kPuzzles = 3000;
    std::vector<std::string> lines = {"[Matrix=9x9]"};
    for (int i = 0; i < kPuzzles; ++i) lines.push_back(i % 2 == 0 ? kSearchPuzzle : kLogicPuzzle);
    const std::string path = open(lines);
    listMode(true, true);

    for (unsigned jobs : {1U, 2U}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        Session run = s;
        run.solveJobs = jobs;
        AutosolveControl control;
        // Waits on the progress counter from a second thread and gives up its time slice between
        // looks. The thread uses control by reference; it is joined below, and being declared
        // after control it would also be joined before control is destroyed.
        std::jthread stopper([&] {
            while (control.puzzlesDone.load() < 50) std::this_thread::yield();
            control.cancel = true;
        });
        const AutosolveOutcome outcome = run.solve(&control);
        stopper.join();
        EXPECT_EQ(control.puzzlesTotal.load(), kPuzzles);
        // Every puzzle's line changes when it is solved: the changed lines tell how far the run got.
        int finished = 0;
        // Index 0 is the header, so puzzle number finished + 1 stands at index finished + 1.
        // Counting stops at the first unchanged line; a solution stored beyond such a gap would
        // differ from the plain run and be caught by expectState.
        while (finished < kPuzzles && run.solutionLines[static_cast<std::size_t>(finished + 1)] != lines[static_cast<std::size_t>(finished + 1)])
            ++finished;
        // Starts from the fixture's session, which the runs above leave alone because they work on
        // copies. A cancelled run must match the plain run stopped after the same number of
        // puzzles, whatever order the workers finished in.
        const RunState want = plainListRun(s, finished);
        if (!outcome.cancelled) {  // every puzzle was done before the request came
            EXPECT_EQ(finished, kPuzzles);
            expectState(run, withoutTimeLine(run.debugLines), want);
            continue;
        }
        EXPECT_LT(finished, kPuzzles);
        EXPECT_FALSE(std::filesystem::exists(path + ".lsg"));
        ASSERT_FALSE(run.debugLines.empty());
        EXPECT_EQ(run.debugLines.back(), "Abgebrochen, keine Lösungsdatei geschrieben.");
        // The cancel notice is taken off a copy, since the plain run is never cancelled and has no
        // such line.
        DebugList debug = run.debugLines;
        debug.pop_back();
        expectState(run, debug, want);
    }
}

}  // namespace
}  // namespace rastrix

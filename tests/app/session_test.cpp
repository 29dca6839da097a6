/*
 * Drives a Session the way the window does: opens files written into a temporary folder, picks
 * puzzles by number, runs passes and saves, then compares the public state left behind. One path
 * runs through most of it: opening fills the file lines and the debug lines, a puzzle is taken
 * from those lines onto the board, and the board text is drawn from the board. The board text is a
 * snapshot, so what a pass or SetValue places does not show in it, or in a saved file, until it is
 * drawn again. Calls build on each other within a test, since board, puzzle number and lines carry
 * over from one opened file to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/board_fixtures.hpp"
#include "app/session.hpp"
#include "files/puzzle_format.hpp"
#include "files/text_file.hpp"
#include "files/tuning.hpp"
#include "solver/techniques.hpp"
#include "support/temp_dir.hpp"

namespace rastrix {
namespace {

using test::TempDir;

// A full grid: read without a clash it leaves no cell open, which is why tests expect KV, the
// count of empty cells, to be 0 after it. An empty 9 x 9 board has KV 81, and one given makes it
// 80.
const std::string kLine81 = test::patternGrid("sudoku");
const std::string kLine256 = test::patternGrid("tetradoku");

// A 9 x 9 puzzle line with only the first cell given, value v (0-based).
std::string single81(char c) { return c + std::string(80, '.'); }

// Every line gets its CR LF, the last one too, so an empty vector gives an empty file and not a
// file with one empty line.
std::string text(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// Each test gets its own folder and its own Session. Tests that need several files side by side
// pass their own names, since the default name is the same for each call.
class SessionFiles : public testing::Test {
protected:
    // Returns the path that dir.write gives, so the result can go straight into openFile.
    std::string file(const std::vector<std::string>& lines, const std::string& name = "puzzles.txt") {
        return dir.write(name, text(lines));
    }
    TempDir dir;
    Session s;
};

// These values are the starting point other tests lean on: a 9 x 9 board without the diagonal rule
// and a number range of 1 .. 1. A row is drawn 11 characters wide, nine cells and two "|".
TEST_F(SessionFiles, StartsAsTheProgramDoes) {
    EXPECT_TRUE(s.board.Tridoku());
    EXPECT_FALSE(s.board.Diagonale);
    EXPECT_EQ(s.boardText.size(), 11u);
    EXPECT_EQ(s.boardText[0], "   |   |   ");
    EXPECT_EQ(s.puzzleCount, 1);
    EXPECT_EQ(s.puzzleNumber.value, 1);
    EXPECT_EQ(s.puzzleNumber.max, 1);
    EXPECT_EQ(s.solveOptions.method, SolveMethod::Logic);
}

TEST_F(SessionFiles, ListWithThreePuzzles) {
    const std::string path = file({"[Matrix=9x9]", single81('1'), single81('2'), single81('3')});
    // openFile returns a FileError that holds a text only when reading failed, so ASSERT_FALSE
    // means the file could be read. A file that is read but refused also passes here; the refusal
    // is told by debugLines and lastOpened.
    ASSERT_FALSE(s.openFile(path));
    EXPECT_EQ(s.puzzleCount, 3);
    EXPECT_EQ(s.puzzleNumber.max, 3);
    EXPECT_EQ(s.puzzleNumber.value, 1);
    EXPECT_EQ(s.boardText[0], "1  |   |   ");
    EXPECT_EQ(s.fileName, path);
    // A list just opened is its own solution list until something is solved.
    EXPECT_EQ(s.solutionLines, s.fileLines);
    EXPECT_EQ(s.lastOpened(), OpenedFile::PuzzleList);

    s.choosePuzzle(3);
    EXPECT_EQ(s.boardText[0], "3  |   |   ");
    EXPECT_TRUE(s.debugLines.empty());
}

// The index is 0-based and counts all lines: the headers are 0 and 1, so puzzle 1 is at 2 and
// puzzle 2 at 3. Taking 2 before 1 shows that the index does not depend on the puzzle taken
// before.
TEST_F(SessionFiles, LineIndexCountsHeaders) {
    ASSERT_FALSE(s.openFile(file({"[Matrix=9x9]", "[Diagonale=false]", kLine81, kLine81})));
    EXPECT_EQ(s.takeListPuzzle(2).lineIndex, 3);
    EXPECT_EQ(s.takeListPuzzle(1).lineIndex, 2);
}

TEST_F(SessionFiles, KindHeadersApplyInFileOrder) {
    ASSERT_FALSE(s.openFile(file({"[Matrix=9x9]", kLine81, "[Matrix=16x16]", kLine256})));
    s.takeListPuzzle(2);
    EXPECT_TRUE(s.board.Tetradoku());
    EXPECT_EQ(s.board.KV, 0);
    // Going back must undo the 16 x 16 header passed on the way to puzzle 2. That works only if
    // the headers in front of the chosen puzzle decide, not the last one seen.
    s.takeListPuzzle(1);
    EXPECT_TRUE(s.board.Tridoku());
    EXPECT_EQ(s.board.KV, 0);
}

TEST_F(SessionFiles, DiagonalRuleComesFromTheHeadersInFrontOfThePuzzle) {
    ASSERT_FALSE(s.openFile(
        file({"[Matrix=9x9]", kLine81, "[Diagonale=true]", kLine81, "[Diagonale=false]", kLine81, "[Diagonale=true]"})));
    // The order jumps back and forth so that a rule left over from the previous choice would show.
    // Puzzle 1 has no diagonal header in front of it and must still be false after puzzle 2 was
    // true. There are only three puzzle lines, so choosing 4 runs to the end of the file and
    // passes the last header, which gives true.
    const struct {
        int puzzle;
        bool diagonal;
    } choices[] = {{2, true}, {1, false}, {3, false}, {2, true}, {3, false}, {2, true}, {4, true}};
    for (const auto& c : choices) {
        s.takeListPuzzle(c.puzzle);
        EXPECT_EQ(s.board.Diagonale, c.diagonal) << "puzzle " << c.puzzle;
    }
}

TEST_F(SessionFiles, OpeningAFileStartsWithoutTheDiagonalRule) {
    // Every case below begins with this list open and its rule on. A recognised file must switch
    // the rule off even when no header of its own says so, while a file that is refused or cannot
    // be read must leave it on.
    const std::string diagonalList = file({"[Matrix=9x9]", "[Diagonale=true]", kLine81}, "diagonal.txt");
    const struct {
        const char* what;
        std::optional<std::string> chosen;
        bool diagonal;
    } cases[] = {
        {"a single puzzle", file({"Sudoku", "1"}, "single.txt"), false},
        {"a list without a diagonal header", file({"[Matrix=16x16]", kLine256}, "plain.txt"), false},
        {"a list without any header before its puzzle", file({"[x]", kLine81}, "bare.txt"), false},
        {"an unrecognised file", file({"Kakuro", "1"}, "other.txt"), true},
        {"a file that cannot be read", dir.file("missing.txt"), true},
        {"nothing, the dialog cancelled", std::nullopt, true},
    };
    for (const auto& c : cases) {
        Session fresh;
        ASSERT_FALSE(fresh.openFile(diagonalList));
        ASSERT_TRUE(fresh.board.Diagonale);
        // A cancelled dialog opens nothing; the window draws the board text anew.
        if (c.chosen) fresh.openFile(*c.chosen);
        else fresh.drawBoardText();
        EXPECT_EQ(fresh.board.Diagonale, c.diagonal) << c.what;
    }
}

TEST_F(SessionFiles, GivenTwiceInAUnitRejectsAListPuzzleBehindAKindHeader) {
    std::string threeOnes = kLine81;  // the first row holds 1 three times
    // Only the first row is replaced, and it breaks the row rule by itself. The clash rejects the
    // puzzle as a whole: KV stays at 81, so none of the other rows is placed either.
    threeOnes.replace(0, 9, "1..1..1..");
    // Set before opening so that the number kept can be told from a reset to 1: the list holds two
    // puzzles, so 7 becomes 2 although it was puzzle 1 that was rejected.
    s.puzzleNumber.setMax(9);
    s.puzzleNumber.setValue(7);
    ASSERT_FALSE(s.openFile(file({"[Matrix=9x9]", threeOnes, single81('5')})));
    EXPECT_EQ(s.debugLines, DebugList{"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1"});
    EXPECT_EQ(s.board.KV, 81) << "nothing placed";
    EXPECT_TRUE(s.puzzleRejected());
    EXPECT_EQ(s.puzzleNumber.value, 2) << "keeps 7, moved into 1 .. 2";

    EXPECT_EQ(s.takeListPuzzle(2).lineIndex, 2);
    EXPECT_FALSE(s.puzzleRejected());
    EXPECT_EQ(s.board.KV, 80);
}

TEST_F(SessionFiles, GivensMeetingTheBoardInForceAreStillDroppedSilently) {
    // Without a kind header the puzzle is laid on the board on hand, which may hold its values.
    ASSERT_FALSE(s.openFile(file({"[Diagonale=false]", single81('1'), "1.1" + std::string(78, '.')})));
    // Opening placed a 1 in the first cell, which leaves 80 open. Of the two 1s in puzzle 2 the
    // first meets that filled cell and the second clashes with it in the row, so KV stays at 80
    // and nothing is reported.
    s.takeListPuzzle(2);
    EXPECT_TRUE(s.debugLines.empty());
    EXPECT_FALSE(s.puzzleRejected());
    EXPECT_EQ(s.board.KV, 80);
}

TEST_F(SessionFiles, SinglePuzzleWithAGivenTwiceInAUnitIsRejected) {
    // Puts a 16 x 16 board in force first, so that the checks below prove the kind line takes
    // effect, with an empty 9 x 9 board, even though the givens are then refused.
    ASSERT_FALSE(s.openFile(file({"[Matrix=16x16]", kLine256}, "list.txt")));
    // The two 7s stand in the first column, two rows apart, so the clash is one of column and
    // block and not of a row.
    ASSERT_FALSE(s.openFile(file({"Sudoku", "7", "", "7"}, "single.txt")));
    EXPECT_EQ(s.debugLines, DebugList{"LoadSinglePuzzle: Falsche Vorgaben für Rätsel #1"});
    EXPECT_TRUE(s.board.Tridoku());
    EXPECT_EQ(s.board.KV, 81);
    EXPECT_TRUE(s.puzzleRejected());
    EXPECT_EQ(s.puzzleCount, 1);
    EXPECT_EQ(s.puzzleNumber.max, 1);
    EXPECT_EQ(s.boardText[0], "   |   |   ");
}

TEST_F(SessionFiles, WrongLengthLines) {
    // One cell less and one more than the 81 of the kind in force. The bad line still counts as a
    // puzzle, hence a count of 2, and the kept number 4 is moved down to 2.
    for (std::size_t length : {80u, 82u}) {
        Session fresh;
        fresh.puzzleNumber.setMax(5);
        fresh.puzzleNumber.setValue(4);
        ASSERT_FALSE(fresh.openFile(file({"[Matrix=9x9]", std::string(length, '1'), kLine81})));
        EXPECT_EQ(fresh.debugLines, DebugList{"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1"});
        EXPECT_EQ(fresh.board.KV, 81);
        EXPECT_EQ(fresh.puzzleCount, 2);
        EXPECT_EQ(fresh.puzzleNumber.value, 2) << "keeps 4, moved into 1 .. 2";
    }
}

TEST_F(SessionFiles, ListWithoutKindHeaderReadsAgainstTheKindInForce) {
    ASSERT_FALSE(s.openFile(file({"[Matrix=16x16]", kLine256}, "a.txt")));
    s.board.ClrArray("tetradoku");
    // A mark in the last cell, which the new file leaves empty; it survives only if opening does
    // not clear the board.
    s.board.SetValue(15, 15, 3);
    // On a 16 x 16 board "0" is a given with the value 0, not an empty cell. With the mark in the
    // last corner two cells are filled, so KV is 256 - 2 = 254.
    ASSERT_FALSE(s.openFile(file({"[Diagonale=false]", "0" + std::string(255, '|')}, "b.txt")));
    EXPECT_TRUE(s.board.Tetradoku());
    EXPECT_EQ(s.board.Arr[0][0].Value, 0);
    EXPECT_EQ(s.board.Arr[15][15].Value, 3) << "the board was not reset";
    EXPECT_EQ(s.board.KV, 254);
}

TEST_F(SessionFiles, HeaderOnlyListDoesNotReadPastTheEnd) {
    ASSERT_FALSE(s.openFile(file({"[Matrix=16x16]", "[Diagonale=true]"})));
    // The count may be 0, but the number's maximum does not go below 1, so puzzle 1 can still be
    // asked for; the answer is then line index -1.
    EXPECT_EQ(s.puzzleCount, 0);
    EXPECT_EQ(s.puzzleNumber.max, 1);
    EXPECT_EQ(s.debugLines, DebugList{"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1"});
    EXPECT_TRUE(s.board.Tetradoku()) << "the headers passed are applied";
    EXPECT_TRUE(s.board.Diagonale);
    EXPECT_EQ(s.board.KV, 256);
    EXPECT_EQ(s.takeListPuzzle(1).lineIndex, -1);
}

TEST_F(SessionFiles, SingleFileCountsOneAndLeavesSolvedList) {
    ASSERT_FALSE(s.openFile(file({"[Matrix=9x9]", kLine81}, "list.txt")));
    // Copied before the second file is opened, because a single puzzle must leave the solved lines
    // of the list as they were.
    const auto solved = s.solutionLines;
    ASSERT_FALSE(s.openFile(file({"Sudoku", "1", "2", "3", "4"}, "single.txt")));
    EXPECT_EQ(s.puzzleCount, 1);
    EXPECT_EQ(s.solutionLines, solved);
    EXPECT_EQ(s.lastOpened(), OpenedFile::SinglePuzzle);
    // Each line behind the kind line is one row with its first cell given: four givens, 81 - 4 =
    // 77.
    EXPECT_EQ(s.board.KV, 77);
}

TEST_F(SessionFiles, UnrecognisedFileKeepsTheBoardButTakesTheLines) {
    ASSERT_FALSE(s.openFile(file({"[Matrix=9x9]", single81('5'), single81('6')}, "list.txt")));
    const std::string other = file({"Kakuro", "[Matrix=9x9]", single81('7')}, "other.txt");
    ASSERT_FALSE(s.openFile(other));
    EXPECT_EQ(s.debugLines, DebugList{"Typ nicht erkannt, Rätsel nicht angelegt."});
    EXPECT_EQ(s.boardText[0], "5  |   |   ");
    // The count stays that of the list opened before, while the file lines are already those of
    // the new file.
    EXPECT_EQ(s.puzzleCount, 2);
    EXPECT_EQ(s.fileName, other);
    EXPECT_EQ(s.lastOpened(), OpenedFile::Unrecognised);
    // Counted over the new lines, "Kakuro" is puzzle 1, since it is no header, the "[Matrix=9x9]"
    // line is passed over, and the line with the 7 is puzzle 2.
    s.choosePuzzle(2);
    EXPECT_EQ(s.boardText[0], "7  |   |   ") << "puzzle 2 of the new file's lines";
}

TEST_F(SessionFiles, EmptyFilesAndBomsAreNotRecognised) {
    // The first line has to match from its first byte. Case does not matter for a kind name, so "
    // sudoku" fails by its leading blank, and the byte order mark hides both a kind line and a
    // header.
    for (const std::string& content : {std::string(), std::string("\r\n"), std::string("\xEF\xBB\xBFSudoku\r\n"),
                                      std::string(" sudoku\r\n"), std::string("\xEF\xBB\xBF[Matrix=9x9]\r\n")}) {
        Session fresh;
        ASSERT_FALSE(fresh.openFile(dir.write("x.txt", content)));
        EXPECT_EQ(fresh.lastOpened(), OpenedFile::Unrecognised) << content;
    }
}

// A file whose first line is neither a kind line nor a header line is read no further than
// recognition needs, and keeps no more than that; a puzzle file of any size is read whole.
TEST_F(SessionFiles, ForeignFilesAreRefusedAfterTheirFirstBytes) {
    std::size_t bytesRead = 0;
    // The hook adds up what is read through a reference to bytesRead, so it is taken off at the
    // end of the test, before that variable is gone.
    afterEveryReadForTesting([&](std::size_t bytes) { bytesRead += bytes; });
    std::string list = "[Matrix=9x9]\r\n";
    while (list.size() < (std::size_t{1} << 20)) list += kLine81 + "\r\n";
    // A puzzle line takes 81 + 2 = 83 bytes. The header's 14 bytes are less than one such line, so
    // the integer division drops them and leaves the exact number of puzzles.
    const int listPuzzles = static_cast<int>(list.size() / 83);
    // "\x7f" and "ELF" are separate literals because a hex escape takes in every hex digit that
    // follows it, and E is one.
    const struct {
        const char* what;
        std::string content;
        bool recognised;
    } cases[] = {
        {"a program", "\x7f" "ELF" + std::string(std::size_t{1} << 20, '\0'), false},
        {"puzzle lines behind a first line that is no kind", "Kakuro\r\n" + list, false},
        {"a list of a megabyte", list, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session fresh;
        bytesRead = 0;
        ASSERT_FALSE(fresh.openFile(dir.write("file", c.content)));
        if (c.recognised) {
            // Equality, not just an upper bound: the bytes looked at for recognition are not read
            // a second time for the list.
            EXPECT_EQ(bytesRead, c.content.size());
            EXPECT_EQ(fresh.puzzleCount, listPuzzles);
            continue;
        }
        EXPECT_LE(bytesRead, tuning::kRecognitionBytes);
        EXPECT_EQ(fresh.debugLines, DebugList{"Typ nicht erkannt, Rätsel nicht angelegt."});
        // Sums the kept lines without their line ends, to show that the session holds on to no
        // more than recognition was allowed to read.
        std::size_t held = 0;
        for (const std::string_view line : fresh.fileLines) held += line.size();
        EXPECT_LE(held, tuning::kRecognitionBytes);
    }
    afterEveryReadForTesting(nullptr);
}

// What the status bar says of a refused file or puzzle: the words of the debug line that
// reported it.
TEST_F(SessionFiles, EachRefusalIsNamedInTheWordsOfItsDebugLine) {
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::string refusal;
    } cases[] = {
        {"first line no kind", {"Kakuro", "[Matrix=9x9]"}, "Typ nicht erkannt, Rätsel nicht angelegt"},
        {"empty file", {}, "Typ nicht erkannt, Rätsel nicht angelegt"},
        {"a row with too many cells", {"Sudoku", "1234567891"}, "Fehler in Datei"},
        {"a given twice in a row", {"Sudoku", "11"}, "Falsche Vorgaben für Rätsel #1"},
        {"first list puzzle of the wrong length", {"[Matrix=9x9]", std::string(80, '1'), kLine81},
         "Falsche Vorgaben für Rätsel #1"},
        {"a list without puzzles", {"[Matrix=9x9]"}, "Falsche Vorgaben für Rätsel #1"},
        {"a puzzle read as it stands", {"[Matrix=9x9]", kLine81}, ""},
        {"a single puzzle read as it stands", {"Sudoku", "12"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session fresh;
        ASSERT_FALSE(fresh.openFile(file(c.lines)));
        EXPECT_EQ(fresh.loadRefusal(), c.refusal);
        // An accepted puzzle leaves no debug line to look at, and back() on an empty list is
        // undefined, so the comparison is made for refusals only.
        if (!c.refusal.empty()) {
            EXPECT_NE(fresh.debugLines.back().find(c.refusal), std::string::npos) << fresh.debugLines.back();
        }
    }

    // Choosing a puzzle by its number says how that one was taken.
    ASSERT_FALSE(s.openFile(file({"[Matrix=9x9]", kLine81, "too short"})));
    s.choosePuzzle(2);
    EXPECT_EQ(s.loadRefusal(), "Falsche Vorgaben für Rätsel #2");
    s.choosePuzzle(1);
    EXPECT_EQ(s.loadRefusal(), "");
}

TEST_F(SessionFiles, UnreadableFileChangesNothing) {
    ASSERT_FALSE(s.openFile(file({"[Matrix=9x9]", single81('5')})));
    const auto lines = s.fileLines;
    const auto name = s.fileName;
    // Changes the board after the list was opened, so the failed opening meets a session already
    // in use.
    s.applyPass(LogicPass::RowsColumns);
    const FileError error = s.openFile(dir.file("missing.txt"));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("missing.txt"), std::string::npos);
    EXPECT_EQ(s.fileLines, lines);
    EXPECT_EQ(s.fileName, name);
    // The failure goes to the caller as the returned error, which names the file, and not into the
    // debug lines.
    EXPECT_TRUE(s.debugLines.empty());
}

// What the window does for a cancelled open dialog.
TEST_F(SessionFiles, DrawingTheBoardTextShowsWhatWasPlacedSince) {
    // Values are 0-based on the board and 1-based in the text of a 9 x 9 board, so 4 is drawn as
    // "5".
    s.board.SetValue(0, 0, 4);
    EXPECT_EQ(s.boardText[0], "   |   |   ");
    s.drawBoardText();
    EXPECT_EQ(s.boardText[0], "5  |   |   ");
}

// Each pass command runs its own technique pass on the board, and only that: the board text
// stays as last drawn. The examples are positions on which the three passes differ, so a
// command bound to another pass fails.
TEST(SessionPasses, EachCommandRunsItsOwnPassAndDrawsNothing) {
    const struct {
        LogicPass pass;
        void (*run)(Board&, const IdlePosition*);
    } passes[] = {{LogicPass::Block, blockPass}, {LogicPass::RowsColumns, rowColPass}, {LogicPass::Twins, twinPass}};
    for (const char* example : {"sudoku.txt", "tetradoku.txt"}) {
        SCOPED_TRACE(example);
        Session opened;
        ASSERT_FALSE(opened.openFile(std::string(RASTRIX_EXAMPLES) + "/" + example));
        std::vector<Board> results;
        for (const auto& p : passes) {
            // A copy for each pass, so that all three start from the same position and none sees
            // what another placed.
            Session s = opened;
            s.applyPass(p.pass);
            // The reference result comes from calling the pass directly on a copy of the board,
            // with no idle position asked for.
            Board expected = opened.board;
            p.run(expected, nullptr);
            EXPECT_TRUE(test::sameState(s.board, expected));
            EXPECT_EQ(s.boardText, opened.boardText);
            results.push_back(s.board);
        }
        // Compares every pair once. Were two results equal, a command bound to the wrong one of
        // those passes would go unnoticed, so the example files must keep the three apart.
        for (std::size_t a = 0; a < results.size(); ++a)
            for (std::size_t b = a + 1; b < results.size(); ++b)
                EXPECT_FALSE(test::sameState(results[a], results[b])) << "passes " << a << " and " << b << " agree";
    }
}

// The file is the kind name followed by the board text, line by line with CR LF, which is the
// single-puzzle form that openFile reads.
TEST_F(SessionFiles, SaveWritesTheViewAsLastShown) {
    const std::string out = dir.file("saved.txt");
    ASSERT_FALSE(s.save(out));
    std::string expected = "Sudoku\r\n";
    for (const auto& l : s.boardText) expected += l + "\r\n";
    EXPECT_EQ(TempDir::read(out), expected);

    // Placed since the last redraw: not saved.
    s.board.SetValue(0, 0, 0);
    ASSERT_FALSE(s.save(out));
    EXPECT_EQ(TempDir::read(out), expected);
}

TEST_F(SessionFiles, SavedFilesOfEveryKindReadBackWithTheirDiagonalRule) {
    for (const char* kind : {"sudoku", "tetradoku", "pentadoku"}) {
        for (const bool diagonal : {false, true}) {
            SCOPED_TRACE(std::string(kind) + (diagonal ? ", diagonal" : ", plain"));
            std::string grid = test::patternGrid(kind);
            // Empties every second cell, so the round trip has to carry both givens and empty
            // cells for each kind.
            for (std::size_t k = 1; k < grid.size(); k += 2) grid[k] = '.';
            const std::string matrix = kind[0] == 's' ? "[Matrix=9x9]" : kind[0] == 't' ? "[Matrix=16x16]" : "[Matrix=25x25]";
            Session a;
            // The diagonal header stands in front of the kind header here, so the rule must
            // survive the kind header that follows it. When saved, the kind comes first.
            ASSERT_FALSE(a.openFile(file({diagonal ? "[Diagonale=true]" : "[Diagonale=false]", matrix, grid})));
            const std::string out = dir.file(std::string(kind) + ".txt");
            ASSERT_FALSE(a.save(out));
            // A diagonal puzzle is written as a list of one, because a single-puzzle file always
            // opens without the rule; the list form has a header to carry it.
            if (diagonal) {
                std::string line = grid;
                std::replace(line.begin(), line.end(), '.', '|');
                EXPECT_EQ(TempDir::read(out), text({matrix, "[Diagonale=true]", line}));
            } else {
                std::string view;
                for (const auto& l : a.boardText) view += l + "\r\n";
                EXPECT_EQ(TempDir::read(out), (kind[0] == 's' ? "Sudoku\r\n" : kind[0] == 't' ? "Tetradoku\r\n" : "Pentadoku\r\n") + view);
            }
            // A new session starts without the diagonal rule, so the rule found afterwards can
            // only come from the saved file.
            Session b;
            ASSERT_FALSE(b.openFile(out));
            EXPECT_EQ(b.boardText, a.boardText);
            EXPECT_EQ(b.board.Diagonale, diagonal);
            EXPECT_TRUE(b.debugLines.empty());
        }
    }
}

TEST_F(SessionFiles, DiagonalPuzzleIsSavedAsLastShown) {
    ASSERT_FALSE(s.openFile(file({"[Matrix=9x9]", "[Diagonale=true]", "12345678" + std::string(73, '.')})));
    s.applyPass(LogicPass::RowsColumns);  // places the 9 in row 0 without redrawing the view
    // Column first, then row: the ninth cell of the first row. The value 8 is the digit 9, the
    // only one missing beside 1 to 8.
    ASSERT_EQ(s.board.Arr[8][0].Value, 8);
    const std::string out = dir.file("shown.txt");
    ASSERT_FALSE(s.save(out));
    // The ninth cell is written as "|" although the board holds its value, because saving follows
    // the drawn text.
    EXPECT_EQ(TempDir::read(out), text({"[Matrix=9x9]", "[Diagonale=true]", "12345678" + std::string(73, '|')}));
}

TEST_F(SessionFiles, FailedSaveKeepsTheOldFile) {
    const std::string out = dir.write("keep.txt", "precious\r\n");
    std::filesystem::create_directory(dir.file("folder"));
    // A folder stands at the target path, so no file can take its place; the error must name that
    // path.
    const FileError error = s.save(dir.file("folder"));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("folder"), std::string::npos);
    EXPECT_EQ(TempDir::read(out), "precious\r\n");
}

TEST_F(SessionFiles, WriteFailingHalfwayKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string out = dir.write("keep.txt", "precious\r\n");
    // The number of entries in the folder before the attempt; the same number afterwards shows
    // that no half-written file was left beside the target.
    const std::size_t before = dir.entries();
    failWritesAfterForTesting(20);
    const FileError error = s.save(out);
    // Ends the forced failure at once, so that the checks and the second save below run with
    // writing as usual.
    failWritesAfterForTesting(-1);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Ein-/Ausgabefehler"), std::string::npos) << *error;
    EXPECT_EQ(TempDir::read(out), "precious\r\n");
    EXPECT_EQ(dir.entries(), before);
    EXPECT_FALSE(s.save(out)) << "the program goes on";
    EXPECT_EQ(TempDir::read(out).substr(0, 8), "Sudoku\r\n");
}

// The range is 1 .. max, and max itself is at least 1. Both setters keep the value inside: 12
// under a maximum of 10 becomes 10, -3 becomes 1, and lowering the maximum to 5 pulls a 7 down to
// 5.
TEST(PuzzleNumber, StaysInItsRange) {
    PuzzleNumber f;
    f.setMax(0);
    EXPECT_EQ(f.max, 1);
    f.setMax(10);
    f.setValue(12);
    EXPECT_EQ(f.value, 10);
    f.setValue(-3);
    EXPECT_EQ(f.value, 1);
    f.setValue(7);
    f.setMax(5);
    EXPECT_EQ(f.value, 5);
}

}  // namespace
}  // namespace rastrix

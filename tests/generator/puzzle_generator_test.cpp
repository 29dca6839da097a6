#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/text_view.hpp"
#include "support/board_fixtures.hpp"
#include "files/puzzle_format.hpp"
#include "generator/puzzle_generator.hpp"
#include "solver/logic_loop.hpp"
#include "support/temp_dir.hpp"

namespace rastrix {
namespace {

const std::vector<std::string> kNotice = {
    "Hinweis: Das Erstellen von Sudokus kann auch auf schnellen Rechnern einige Sekunden oder in seltenen",
    "Fällen sogar bis zu 1 Minute dauern. Das Erstellen von Tetradokus dauert in der Regel zwischen ca. 30s",
    "und einigen Minuten. Bei Sudokus treten selten, bei Tetradokus häufig wesentlich längere Berechnungszeiten",
    "auf. In diesen Fällen ist es empfehlenswert, das Programm per Taskmanager zu beenden. Aus",
    "Performancegründen gibt es kaum Statusanzeigen. In seltenen Fällen tritt ein Zugriffsfehler auf, dessen",
    "Ursache noch nicht geklärt ist. Programm dann bitte beenden und neu starten.",
};
const std::vector<std::string> kStages = {"Vorlage erstellt", "Vorlage variiert", "Vorlage zufällig reduziert",
                                          "Rätsel erstellt"};
const std::string kRetry = "Rätsel nicht lösbar, neu versuchen";

bool isTimeLine(const std::string& line, int puzzleNr) {
    const std::string prefix = "Puzzle #" + std::to_string(puzzleNr) + ", Rechenzeit: ";
    const std::string suffix = " µs";
    return line.size() > prefix.size() + suffix.size() && line.compare(0, prefix.size(), prefix) == 0 &&
           line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The debug list of one run: the notice, a time line per attempt with the retry line after
// every attempt but the last, and the four stage messages; nothing else.
::testing::AssertionResult debugLinesInOrder(const DebugList& lines, int attempts, int puzzleNr = 1) {
    const std::size_t expected = kNotice.size() + 2 * static_cast<std::size_t>(attempts) - 1 + kStages.size();
    if (lines.size() != expected)
        return ::testing::AssertionFailure() << lines.size() << " lines, expected " << expected;
    std::size_t i = 0;
    for (const auto& line : kNotice)
        if (lines[i++] != line) return ::testing::AssertionFailure() << "notice line " << i << ": " << lines[i - 1];
    for (int a = 1; a <= attempts; ++a) {
        if (!isTimeLine(lines[i++], puzzleNr)) return ::testing::AssertionFailure() << "not a time line: " << lines[i - 1];
        if (a < attempts && lines[i++] != kRetry)
            return ::testing::AssertionFailure() << "no retry line after attempt " << a << ": " << lines[i - 1];
    }
    for (const auto& line : kStages)
        if (lines[i++] != line) return ::testing::AssertionFailure() << "stage line " << lines[i - 1];
    return ::testing::AssertionSuccess();
}

// Every row, column and block of a full board holds every value once.
bool completeGrid(const Board& b) {
    if (b.KV != 0) return false;
    const Mask full = fullMask(b.LV());
    for (int u = 0; u <= b.LV(); ++u) {
        Mask row = 0, column = 0, block = 0;
        for (int i = 0; i <= b.LV(); ++i) {
            row |= bitOf(b.Arr[i][u].Value);
            column |= bitOf(b.Arr[u][i].Value);
            block |= bitOf(b.Arr[(u % b.BW()) * b.BW() + i % b.BW()][(u / b.BW()) * b.BW() + i / b.BW()].Value);
        }
        if (row != full || column != full || block != full) return false;
    }
    return true;
}

int givens(const Board& b) { return b.size() * b.size() - b.KV; }

struct KindCase {
    const char* kindName;
    Kind kind;
    std::vector<std::uint64_t> seeds;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kindName; }

class GeneratedPuzzles : public testing::TestWithParam<KindCase> {};

TEST_P(GeneratedPuzzles, AreCompletedByLogicAlone) {
    const KindCase& c = GetParam();
    for (const std::uint64_t seed : c.seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session s;
        const GeneratorResult result = PuzzleGenerator(s, c.kind, nullptr, seed);
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.seed, seed);
        EXPECT_TRUE(debugLinesInOrder(s.debugLines, result.templateAttempts));

        const Board& puzzle = s.board;
        EXPECT_EQ(puzzle.kind(), c.kind);
        EXPECT_EQ(s.boardText, boardView(puzzle));
        EXPECT_EQ(s.solveOptions.method, SolveMethod::Logic);
        // Fewer givens than the varied template can keep: a removal was kept.
        ASSERT_LT(givens(puzzle), puzzle.size() * puzzle.size() - 2 * puzzle.LV());

        // A full row or column would fall to the loop without any one of its givens, so the
        // reduction leaves none, the last row and column included.
        for (int u = 0; u <= puzzle.LV(); ++u) {
            bool rowOpen = false;
            bool columnOpen = false;
            for (int i = 0; i <= puzzle.LV(); ++i) {
                rowOpen = rowOpen || !puzzle.isFilled(i, u);
                columnOpen = columnOpen || !puzzle.isFilled(u, i);
            }
            EXPECT_TRUE(rowOpen) << "row " << u << " is full";
            EXPECT_TRUE(columnOpen) << "column " << u << " is full";
        }

        Board solved = puzzle;
        FastAutoSolveSilent(solved);
        ASSERT_TRUE(completeGrid(solved));
        for (int x = 0; x <= puzzle.LV(); ++x)
            for (int y = 0; y <= puzzle.LV(); ++y) {
                if (puzzle.isFilled(x, y)) {
                    EXPECT_EQ(solved.Arr[x][y].Value, puzzle.Arr[x][y].Value);
                }
            }
    }
}

// Seeds whose template search is quick. 25 x 25 runs take minutes in the template search and
// are left to bench/generator_bench; the variation steps are tested for that edge on their own.
INSTANTIATE_TEST_SUITE_P(Kinds, GeneratedPuzzles,
                         testing::Values(KindCase{"sudoku", Kind::Sudoku, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                         KindCase{"tetradoku", Kind::Tetradoku, {4, 6, 9}}));

TEST(PuzzleGenerator, RepeatsForTheSameSeed) {
    Session a, b, c;
    PuzzleGenerator(a, Kind::Sudoku, nullptr, 77);
    PuzzleGenerator(b, Kind::Sudoku, nullptr, 77);
    PuzzleGenerator(c, Kind::Sudoku, nullptr, 78);
    EXPECT_EQ(solutionLine(a.board), solutionLine(b.board));
    EXPECT_NE(solutionLine(a.board), solutionLine(c.board));
}

// A diagonal list of 16 x 16 puzzles is loaded, puzzle 3 chosen, "komplette Liste" and
// "Lösungen speichern" checked: the generator still solves only the board on hand.
TEST(PuzzleGenerator, LeavesTheUsersSettingsAsTheyWere) {
    test::TempDir dir;
    std::string list = "[Matrix=16x16]\r\n[Diagonale=true]\r\n";
    for (char c : std::string("123")) list += c + std::string(255, '|') + "\r\n";
    const std::string path = dir.write("list.txt", list);
    Session s;
    ASSERT_FALSE(s.openFile(path));
    s.choosePuzzle(3);
    s.solveOptions.method = SolveMethod::Search;
    s.solveOptions.wholeList = true;
    s.solveOptions.autoSave = true;
    const std::vector<std::string> puzzleList = s.fileLines.toStrings();
    const std::vector<std::string> solvedList = s.solutionLines.toStrings();

    const GeneratorResult result = PuzzleGenerator(s, Kind::Sudoku, nullptr, 4);
    EXPECT_EQ(s.solveOptions.method, SolveMethod::Search);
    EXPECT_TRUE(s.solveOptions.wholeList);
    EXPECT_TRUE(s.solveOptions.autoSave);
    EXPECT_EQ(s.puzzleNumber.value, 3);
    EXPECT_EQ(s.puzzleNumber.max, 3);
    EXPECT_EQ(s.fileName, path);
    EXPECT_EQ(s.fileLines, puzzleList);
    EXPECT_EQ(s.solutionLines, solvedList);
    EXPECT_EQ(dir.entries(), 1u) << "no solution file";
    EXPECT_FALSE(s.board.Diagonale) << "the generator makes plain puzzles";
    EXPECT_TRUE(s.board.Tridoku());
    // The time lines name the puzzle number field.
    EXPECT_TRUE(debugLinesInOrder(s.debugLines, result.templateAttempts, 3));
    Board solved = s.board;
    FastAutoSolveSilent(solved);
    EXPECT_TRUE(completeGrid(solved));

    // The same seed makes the same puzzle as in a freshly started program: nothing viewed
    // before, the diagonal rule least of all, leaks into it.
    Session fresh;
    PuzzleGenerator(fresh, Kind::Sudoku, nullptr, 4);
    EXPECT_EQ(solutionLine(s.board), solutionLine(fresh.board));
}

// A rejected puzzle on hand is not solved; the generator's own boards are, so it makes the same
// puzzle as in a freshly started program, which is then the puzzle on hand.
TEST(PuzzleGenerator, WorksAfterARejectedPuzzle) {
    test::TempDir dir;
    Session s;
    ASSERT_FALSE(s.openFile(dir.write("twice.txt", "Sudoku\r\n1 1\r\n")));
    ASSERT_TRUE(s.puzzleRejected());
    const GeneratorResult result = PuzzleGenerator(s, Kind::Sudoku, nullptr, 4);
    EXPECT_FALSE(result.cancelled);
    EXPECT_FALSE(s.puzzleRejected());
    Session fresh;
    PuzzleGenerator(fresh, Kind::Sudoku, nullptr, 4);
    EXPECT_EQ(solutionLine(s.board), solutionLine(fresh.board));
}

// The callback cancels when the debug list's last line starts with the parameter: after the
// notice, after the first attempt, or after a stage message.
class CancelledRuns : public testing::TestWithParam<std::string> {};

TEST_P(CancelledRuns, LeaveBoardViewAndSolveOptionsAsBefore) {
    Session s;
    s.board.ClrArray("tetradoku");
    s.board.SetValue(3, 4, 5);
    s.drawBoardText();
    s.board.SetValue(6, 7, 8);  // not yet drawn: the view stays as last shown
    s.solveOptions.method = SolveMethod::Search;
    s.debugLines.push_back("vorher");
    const Board before = s.board;
    const std::vector<std::string> viewBefore = s.boardText;

    GeneratorControl control;
    std::size_t linesAtCancel = 0;
    control.processMessages = [&] {
        if (linesAtCancel == 0 && s.debugLines.back().rfind(GetParam(), 0) == 0) {
            control.cancel();
            linesAtCancel = s.debugLines.size();
        }
    };
    const GeneratorResult result = PuzzleGenerator(s, Kind::Sudoku, &control, 3);
    ASSERT_NE(linesAtCancel, 0u);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(test::sameState(s.board, before));
    EXPECT_TRUE(s.board.Tetradoku());
    EXPECT_EQ(s.boardText, viewBefore);
    EXPECT_EQ(s.solveOptions.method, SolveMethod::Search);
    ASSERT_EQ(s.debugLines.size(), linesAtCancel + 1);
    EXPECT_EQ(s.debugLines.front(), "vorher");
    EXPECT_EQ(s.debugLines[1], kNotice[0]);
    EXPECT_EQ(s.debugLines.back(), "Erstellen abgebrochen.");
}

INSTANTIATE_TEST_SUITE_P(AtEachPoint, CancelledRuns,
                         testing::Values(kNotice.back(), "Puzzle #1, Rechenzeit: ", kStages[0], kStages[1], kStages[2],
                                         kStages[3]));

TEST(PuzzleGenerator, CancelRequestedBeforeTheStartChangesOnlyTheDebugList) {
    Session s;
    GeneratorControl control;
    control.cancel();
    const Board before = s.board;
    EXPECT_TRUE(PuzzleGenerator(s, Kind::Pentadoku, &control, 1).cancelled);
    EXPECT_TRUE(test::sameState(s.board, before));
    ASSERT_EQ(s.debugLines.size(), kNotice.size() + 1);
    EXPECT_EQ(s.debugLines.back(), "Erstellen abgebrochen.");
}

}  // namespace
}  // namespace rastrix

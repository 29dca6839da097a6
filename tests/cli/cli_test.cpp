// rastrix-cli end to end: standard output is the board view, standard error the debug list,
// and the exit status tells done (0), unsolved (1) or failure (2).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>
#include <algorithm>

#include "cli_run.hpp"
#include "files/puzzle_format.hpp"
#include "solver/completion_counter.hpp"

namespace rastrix {
namespace {

using test::crlf;
using test::lf;
using test::runCli;
using test::TempDir;

// An empty cell is printed as a blank, which is why expected rows keep their trailing blanks.
const std::string kEmptyRow = "   |   |   ";
const std::string kSep = "---x---x---";

std::vector<std::string> emptyView9() {
    return {kEmptyRow, kEmptyRow, kEmptyRow, kSep, kEmptyRow, kEmptyRow, kEmptyRow, kSep, kEmptyRow, kEmptyRow, kEmptyRow};
}

// A 9 x 9 view whose first row is row0 and whose other rows are empty.
std::string viewWithRow0(const std::string& row0) {
    auto v = emptyView9();
    v[0] = row0;
    return lf(v);
}

// Fills a list line up to 81 cells, '|' standing for an empty cell. start must have at most 81
// characters, because the unsigned difference would wrap around otherwise.
std::string line81(const std::string& start) { return start + std::string(81 - start.size(), '|'); }

// One run of the program with its complete expected output: out and err are compared whole, so an
// unexpected extra message fails the case too.
struct CliCase {
    const char* what;
    std::string fileContent;  // written to "in.txt"; the args name it as "IN"
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int code;
};

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.what; }

class CliCases : public testing::TestWithParam<CliCase> {};

// Each case has a directory of its own. The path of the input is known only once that exists, so
// the argument "IN" is replaced here.
TEST_P(CliCases, PrintAndExitAsExpected) {
    const CliCase& c = GetParam();
    TempDir dir;
    const std::string in = dir.write("in.txt", c.fileContent);
    std::vector<std::string> args;
    for (const auto& a : c.args) args.push_back(a == "IN" ? in : a);
    const auto r = runCli(dir, args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.code, c.code);
}

// Three puzzles in one list. A matrix header holds for the lines after it, so the first two are 9
// x 9 and the third is 16 x 16.
const std::string kList = crlf({"[Matrix=9x9]", line81("1"), line81("2"), "[Matrix=16x16]", std::string(256, '|')});

// In the dead end, row 0 leaves only 9 for its last cell, but the 9 at the bottom of the same
// column rules it out. substr(0, 12) keeps the first view line with its line feed. With three
// puzzles in the list, --nr 99 lands on the third, hence the 16 x 16 view. An unrecognised or
// empty file still prints the empty Sudoku but exits with 2, whereas a list line of wrong length
// is reported and show exits with 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliCases,
    testing::Values(
        CliCase{"show a single puzzle", crlf({"Sudoku", "12"}), {"show", "IN"}, viewWithRow0("12 |   |   "), "", 0},
        CliCase{"rowcol places the naked single", crlf({"sudoku", "12345678"}), {"step", "rowcol", "IN"},
                viewWithRow0("123|456|789"), "", 0},
        CliCase{"twin places nothing", crlf({"sudoku", "12345678"}),
                {"step", "twin", "IN"}, viewWithRow0("123|456|78 "), "", 0},
        CliCase{"logic reports a dead end and exits 1", crlf({"Sudoku", "12345678", "", "", "", "", "", "", "", "        9"}),
                {"logic", "IN"}, viewWithRow0("123|456|78 ").substr(0, 12) + lf({kEmptyRow, kEmptyRow, kSep, kEmptyRow,
                kEmptyRow, kEmptyRow, kSep, kEmptyRow, kEmptyRow, "   |   |  9"}),
                "FastAutoSolve, Error: Puzzle #1 is not a true sudoku-puzzle\n", 1},
        CliCase{"list: puzzle 1 at open", kList, {"show", "IN"}, viewWithRow0("1  |   |   "), "", 0},
        CliCase{"list: --nr 2", kList, {"show", "IN", "--nr", "2"}, viewWithRow0("2  |   |   "), "", 0},
        CliCase{"list: --nr beyond the range moves into it", kList, {"show", "IN", "--nr", "99"},
                lf({"    |    |    |    ", "    |    |    |    ", "    |    |    |    ", "    |    |    |    ",
                    "----x----x----x----", "    |    |    |    ", "    |    |    |    ", "    |    |    |    ",
                    "    |    |    |    ", "----x----x----x----", "    |    |    |    ", "    |    |    |    ",
                    "    |    |    |    ", "    |    |    |    ", "----x----x----x----", "    |    |    |    ",
                    "    |    |    |    ", "    |    |    |    ", "    |    |    |    "}),
                "", 0},
        CliCase{"wrong length reported at open and again by --nr 1",
                crlf({"[Matrix=9x9]", std::string(80, '1'), line81("3")}), {"show", "--nr", "1", "IN"}, lf(emptyView9()),
                "LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1\nLoadPuzzleFromList: Falsche Vorgaben für Rätsel #1\n", 0},
        CliCase{"unrecognised file", crlf({"Kakuro"}), {"show", "IN"}, lf(emptyView9()),
                "Typ nicht erkannt, Rätsel nicht angelegt.\n", 2},
        CliCase{"empty file", "", {"logic", "IN"}, lf(emptyView9()), "Typ nicht erkannt, Rätsel nicht angelegt.\n", 2}));

TEST(Cli, ShowPrintsTheExamplesAsTheyAreWritten) {
    // The single-puzzle examples are written in the view's layout: show gives back their body.
    for (const char* name : {"sudoku", "tetradoku", "pentadoku"}) {
        TempDir dir;
        const std::string path = std::string(RASTRIX_EXAMPLES) + "/" + name + ".txt";
        std::string body = TempDir::read(path);
        // Drops the heading line; the carriage returns go next, since the files end lines with CR
        // LF and the view with LF alone.
        body = body.substr(body.find("\r\n") + 2);
        std::string expected;
        for (char c : body)
            if (c != '\r') expected += c;
        const auto r = runCli(dir, {"show", path});
        EXPECT_EQ(r.out, expected) << name;
        EXPECT_EQ(r.code, 0) << name;
    }
}

TEST(Cli, LogicSolvesTheExamples) {
    for (const char* name : {"sudoku.txt", "tetradoku.txt", "pentadoku.txt", "diagonal-list.txt"}) {
        TempDir dir;
        const auto r = runCli(dir, {"logic", std::string(RASTRIX_EXAMPLES) + "/" + name});
        EXPECT_EQ(r.code, 0) << name << r.err;
        // A blank in the view is an empty cell, so a view without one is completely filled.
        EXPECT_EQ(r.out.find(' '), std::string::npos) << name << ": no empty cell left";
        EXPECT_EQ(r.err, "") << name;
    }
}

TEST(Cli, DiagonalListNeedsTheDiagonalRule) {
    // The same lines without the diagonal header: logic alone does not get as far.
    TempDir dir;
    std::string list = TempDir::read(std::string(RASTRIX_EXAMPLES) + "/diagonal-list.txt");
    // 16 is the length of "[Diagonale=true]". Were the header absent from the example, replace
    // would throw and the test would fail instead of passing for the wrong reason.
    const std::string without = dir.write("plain.txt", list.replace(list.find("[Diagonale=true]"), 16, "[Diagonale=false]"));
    EXPECT_EQ(runCli(dir, {"logic", without}).code, 1);
}

// The eight filled cells of row 0 give no entry, so the listing begins with (8,0), where only 9 is
// left. Only the start of standard error is compared.
TEST(Cli, CandidatesGoToStandardError) {
    TempDir dir;
    const auto r = runCli(dir, {"candidates", dir.write("in.txt", crlf({"Sudoku", "12345678"}))});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, viewWithRow0("123|456|78 "));
    const std::string start = std::string(35, '-') + "\nMögliche Kandidaten für die Felder:\n(8,0): 9 \n";
    EXPECT_EQ(r.err.substr(0, start.size()), start);
}

// The form of the saved file depends on the rule: a plain puzzle is written as a single text with
// a heading, a diagonal one as a list with its headers. Either has to open again and show the same
// view.
TEST(Cli, SaveWritesTheViewAndReadsBack) {
    TempDir dir;
    const std::string puzzle2 = "B" + std::string(255, '|');
    for (const bool diagonal : {false, true}) {
        SCOPED_TRACE(diagonal ? "diagonal" : "plain");
        const std::string list =
            dir.write("list.txt", crlf({"[Matrix=16x16]", diagonal ? "[Diagonale=true]" : "[Diagonale=false]",
                                        "A" + std::string(255, '|'), puzzle2}));
        const std::string out = dir.file("saved.txt");
        // The second puzzle is asked for, so a save that ignored --nr and wrote the first would be
        // noticed.
        const auto r = runCli(dir, {"save", list, out, "--nr", "2"});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string saved = TempDir::read(out);
        if (diagonal) {
            EXPECT_EQ(saved, crlf({"[Matrix=16x16]", "[Diagonale=true]", puzzle2}));
        } else {
            // The heading takes 9 + 2 bytes and the first row 16 cells, 3 bars and the line end,
            // 21 in all.
            EXPECT_EQ(saved.substr(0, 11 + 21), "Tetradoku\r\nB   |    |    |    \r\n");
            // One heading, 16 rows and 3 separators.
            EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 20);
        }
        const auto back = runCli(dir, {"show", out});
        EXPECT_EQ(back.out, r.out);
        EXPECT_EQ(back.err, "");
    }
}

// A given that cannot be placed is reported by each command, but only logic and solve turn it into
// exit status 1. Commands that merely show, step or save the board still exit with 0.
TEST(Cli, RejectedGivensFailOnlyTheSolvingCommands) {
    TempDir dir;
    const std::string message = "LoadSinglePuzzle: Falsche Vorgaben für Rätsel #1\n";
    // The second 1 is in the same row as the first and is refused.
    const std::string single = dir.write("twice.txt", crlf({"Sudoku", "1 1"}));
    // Eight full rows of a grid, then a row of ten values: the reading stops there, and what was
    // read is not the file's puzzle, though the solving commands complete it.
    const std::string grid = "123456789456789123789123456214365897368972514597814632941638275832547961675291348";
    std::vector<std::string> rows = {"Sudoku"};
    for (std::size_t y = 0; y < 8; ++y) rows.push_back(grid.substr(y * 9, 9));
    // Nine values and one more: the tenth has no cell in the row.
    rows.push_back(grid.substr(72) + "1");
    const std::string cut = dir.write("cut.txt", crlf(rows));
    const std::string list = dir.write("twice-list.txt", crlf({"[Matrix=9x9]", "11" + std::string(79, '|')}));
    const struct {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"show", single}, 0, message},
        {{"candidates", single}, 0, message},
        {{"step", "rowcol", single}, 0, message},
        {{"save", single, dir.file("out.txt")}, 0, message},
        {{"logic", single}, 1, message},
        {{"solve", single, "--backtrack"}, 1, message},
        {{"solve", list, "--list", "--backtrack", "--save"}, 1, "LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1\n"},
        {{"show", cut}, 0, "Fehler in Datei.\n"},
        {{"logic", cut}, 1, "Fehler in Datei.\n"},
        {{"solve", cut}, 1, "Fehler in Datei.\n"},
        {{"solve", cut, "--backtrack"}, 1, "Fehler in Datei.\n"},
    };
    for (const auto& c : cases) {
        const auto r = runCli(dir, c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(r.code, c.code) << r.err;
        // Only the beginning is compared, since a command may print more after the message.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    }
}

TEST(Cli, FailuresExitTwoAndKeepFiles) {
    TempDir dir;
    const std::string in = dir.write("in.txt", crlf({"Sudoku", "1"}));
    // A directory cannot be opened for writing as a file, which makes the save fail without any
    // change of permissions.
    std::filesystem::create_directory(dir.file("folder"));
    const auto toFolder = runCli(dir, {"save", in, dir.file("folder")});
    EXPECT_EQ(toFolder.code, 2);
    EXPECT_NE(toFolder.err.find("kann nicht geschrieben werden"), std::string::npos) << toFolder.err;

    const std::string old = dir.write("old.txt", "keep me\r\n");
    const auto toMissingFolder = runCli(dir, {"save", in, dir.file("nowhere/x.txt")});
    EXPECT_EQ(toMissingFolder.code, 2);
    EXPECT_EQ(TempDir::read(old), "keep me\r\n");

    const auto missing = runCli(dir, {"show", dir.file("missing.txt")});
    EXPECT_EQ(missing.code, 2);
    // An unreadable file prints no board at all, unlike a file that was read but not recognised.
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("kann nicht gelesen werden"), std::string::npos);
}

// A foreign file is refused after its first bytes, the rest unread: a stream of sixteen
// megabytes is closed by rastrix-cli long before its writer is through.
TEST(Cli, ForeignStreamIsRefusedWithoutReadingItsRest) {
    // 16 * 1024 * 1024 bytes, far more than a pipe buffers, so the writer cannot finish unless the
    // program keeps reading.
    constexpr std::size_t kStream = std::size_t{16} << 20;
    TempDir dir;
    const std::string stream = dir.file("stream");
    // A named pipe lets the test see how much the program takes, which an ordinary file would not
    // show.
    ASSERT_EQ(::mkfifo(stream.c_str(), 0600), 0);
    // Shared by both threads, hence atomic: it ends the writer's wait should the program exit
    // without opening the pipe. The two variables after it are read here only after join, so they
    // need no lock.
    std::atomic<bool> cliEnded{false};
    std::size_t written = 0;
    bool closedByReader = false;
    std::thread writer([&] {
        // A write after the reader has left then fails with EPIPE instead of ending the tests.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        // Blocks the signal in the writer thread alone. It has to happen before the first write,
        // as the default action of SIGPIPE ends the whole process.
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        int fd = -1;
        while (fd < 0 && !cliEnded) {
            // Opening for writing with O_NONBLOCK fails while nobody reads. A blocking open would
            // hang for good if the program never opened the pipe, and join with it.
            fd = ::open(stream.c_str(), O_WRONLY | O_NONBLOCK);  // fails until the reader opens it
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Reached when the program ended without opening the pipe; closedByReader stays false and
        // the test fails below. Otherwise O_NONBLOCK is taken off again, so that a full pipe makes
        // write wait instead of failing with EAGAIN, which would end the loop too early.
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, 0);
        const std::string piece(4096, '\x7f');
        while (written < kStream) {
            const ssize_t n = ::write(fd, piece.data(), piece.size());
            if (n < 0) {
                // EPIPE means that the reading end was closed; another error leaves the flag
                // false.
                closedByReader = errno == EPIPE;
                break;
            }
            written += static_cast<std::size_t>(n);
        }
        ::close(fd);
    });
    // Returns only when the program has ended, while the writer feeds it from the other thread.
    // The flag must be set before join, or a writer still waiting for a reader would never finish.
    const auto r = runCli(dir, {"show", stream});
    cliEnded = true;
    writer.join();
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "Typ nicht erkannt, Rätsel nicht angelegt.\n");
    EXPECT_EQ(r.out, lf(emptyView9()));
    EXPECT_TRUE(closedByReader);
    // An eighth is 2 MiB, which leaves room for what the pipe buffers and for reading ahead, and
    // is still far from the whole stream.
    EXPECT_LT(written, kStream / 8) << "bytes taken from the stream";
}

TEST(Cli, UsageErrors) {
    TempDir dir;
    const std::string in = dir.write("in.txt", crlf({"Sudoku"}));
    // Covers no command, an unknown one, missing operands, and numbers that are not plain digits:
    // a letter, a trailing letter, a leading blank, and a value too large for 32 bits. Each must
    // print the usage to standard error and nothing to standard output.
    const std::vector<std::vector<std::string>> calls = {
        {}, {"solvex", in}, {"show"}, {"show", in, "--nr"}, {"show", in, "--nr", "x"}, {"show", in, "--nr", "3x"}, {"show", in, "--nr", " 3"},
        {"show", in, "--nr", "99999999999"},
        {"step", in}, {"step", "diagonal", in}, {"save", in}, {"show", in, "--bogus"}};
    for (const auto& args : calls) {
        const auto r = runCli(dir, args);
        EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
        EXPECT_EQ(r.out, "") << testing::PrintToString(args);
        EXPECT_NE(r.err.find("Aufruf:"), std::string::npos) << testing::PrintToString(args);
    }
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    // Moves on by one character after a hit, so overlapping matches count as well: "aa" occurs
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Splits at CR LF and returns the lines without it. A rest after the last line end is not returned
// but reported; EXPECT is used because ASSERT cannot stand in a function that returns a value.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text not ended by CR LF";
    return lines;
}

// The same seed must give the same bytes, another seed a different puzzle. Standard error contains
// the computing time, so only its fixed beginning and end are compared.
TEST(CliGenerate, WritesARepeatableSinglePuzzleText) {
    TempDir dir;
    const auto first = runCli(dir, {"generate", "sudoku", "--seed", "5"});
    ASSERT_EQ(first.code, 0) << first.err;
    const auto again = runCli(dir, {"generate", "sudoku", "--seed", "5"});
    EXPECT_EQ(again.out, first.out);
    EXPECT_NE(runCli(dir, {"generate", "sudoku", "--seed", "6"}).out, first.out);

    const std::vector<std::string> lines = crlfLines(first.out);
    // Heading, nine rows and two separators; the first separator comes after the heading and three
    // rows, at index 4.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Sudoku");
    EXPECT_EQ(lines[4], kSep);
    EXPECT_EQ(first.err.rfind("Hinweis: Das Erstellen von Sudokus", 0), 0u);
    EXPECT_NE(first.err.find("Puzzle #1, Rechenzeit: "), std::string::npos);
    const std::string end = "Vorlage erstellt\nVorlage variiert\nVorlage zufällig reduziert\nRätsel erstellt\n";
    ASSERT_GE(first.err.size(), end.size());
    EXPECT_EQ(first.err.substr(first.err.size() - end.size()), end);

    // -o writes the same bytes; the file opens again and logic alone completes it.
    const std::string out = dir.file("new.txt");
    const auto toFile = runCli(dir, {"generate", "sudoku", "--seed", "5", "-o", out});
    EXPECT_EQ(toFile.code, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(TempDir::read(out), first.out);
    std::string view;
    // Starts at 1 to leave out the heading, which show does not print.
    for (std::size_t i = 1; i < lines.size(); ++i) view += lines[i] + "\n";
    EXPECT_EQ(runCli(dir, {"show", out}).out, view);
    EXPECT_EQ(runCli(dir, {"logic", out}).code, 0);
}

// With --seed 4 and --count 2 the puzzles use seeds 4 and 5, so each can also be made on its own.
TEST(CliGenerate, CountWritesAListWithConsecutiveSeeds) {
    TempDir dir;
    const std::string list = dir.file("list.txt");
    const auto r = runCli(dir, {"generate", "tetradoku", "--seed", "4", "--count", "2", "-o", list});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = crlfLines(TempDir::read(list));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[Matrix=16x16]");
    // List lines hold the 256 cells without separators.
    EXPECT_EQ(lines[1].size(), 256u);
    EXPECT_EQ(lines[2].size(), 256u);
    // The messages come once for each puzzle, not once for the whole run.
    EXPECT_EQ(occurrences(r.err, "Hinweis: "), 2);
    EXPECT_EQ(occurrences(r.err, "\nRätsel erstellt\n"), 2);

    // Puzzle 2 of the list is the single puzzle of seed 5.
    const std::string single = dir.file("single.txt");
    ASSERT_EQ(runCli(dir, {"generate", "tetradoku", "--seed", "5", "-o", single}).code, 0);
    EXPECT_EQ(runCli(dir, {"show", list, "--nr", "2"}).out, runCli(dir, {"show", single}).out);
    EXPECT_EQ(runCli(dir, {"logic", list, "--nr", "1"}).code, 0);
}

TEST(CliGenerate, BadArgumentsAndUnwritableOutput) {
    TempDir dir;
    // The kind has to be given once and in lower case. 18446744073709551616 is 2^64, one more than
    // an unsigned 64-bit seed can hold. A count of 0, an unknown level name, and --diagonal
    // without --level are refused as well.
    const std::vector<std::vector<std::string>> calls = {
        {"generate"},
        {"generate", "kakuro"},
        {"generate", "Sudoku"},
        {"generate", "sudoku", "tetradoku"},
        {"generate", "sudoku", "--seed", "x"},
        {"generate", "sudoku", "--seed", "-1"},
        {"generate", "sudoku", "--seed", "18446744073709551616"},
        {"generate", "sudoku", "--count", "0"},
        {"generate", "sudoku", "--count"},
        {"generate", "sudoku", "--nr", "1"},
        {"generate", "sudoku", "--level", "schwierig"},
        {"generate", "sudoku", "--level"},
        {"generate", "sudoku", "--diagonal"},
    };
    for (const auto& args : calls) {
        const auto r = runCli(dir, args);
        EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
        EXPECT_EQ(r.out, "") << testing::PrintToString(args);
        EXPECT_NE(r.err.find("Aufruf:"), std::string::npos) << testing::PrintToString(args);
    }
    std::filesystem::create_directory(dir.file("folder"));
    const auto toFolder = runCli(dir, {"generate", "sudoku", "--seed", "1", "-o", dir.file("folder")});
    EXPECT_EQ(toFolder.code, 2);
    EXPECT_NE(toFolder.err.find("kann nicht geschrieben werden"), std::string::npos) << toFolder.err;
}

// The completions of a list line of the kind, up to two.
int completionsOf(Kind kind, bool diagonal, const std::string& line) {
    // The rule is set after the kind, and xDoku runs once the givens are placed, because SetValue
    // does not narrow the diagonals. The counter is loaded last, with the candidates already
    // narrowed.
    Board board;
    board.ClrArray(kind);
    board.Diagonale = diagonal;
    placePuzzleLine(board, line);
    if (diagonal) board.xDoku();
    CompletionCounter counter;
    counter.load(board);
    // A limit of 2 is enough to tell one completion from several, without counting them all.
    return counter.count({.limit = 2}).completions;
}

// Uniqueness is checked here with the completion counter and the grade with the rate command, so
// the generator's own word is not relied on.
TEST(CliGenerate, LevelGivesPuzzlesOfOneCompletionAndThatGrade) {
    TempDir dir;
    const struct {
        std::string kind;
        Kind expected;
        bool diagonal;
    } cases[] = {{"sudoku", Kind::Sudoku, false}, {"sudoku", Kind::Sudoku, true}, {"tetradoku", Kind::Tetradoku, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + (c.diagonal ? " diagonal" : ""));
        std::vector<std::string> args = {"generate", c.kind, "--level", "leicht", "--seed", "11", "--count", "2"};
        if (c.diagonal) args.push_back("--diagonal");
        // The suffix keeps the plain and the diagonal Sudoku lists from sharing a file.
        const std::string list = dir.file(c.kind + (c.diagonal ? "-x" : "") + ".txt");
        args.insert(args.end(), {"-o", list});
        const auto r = runCli(dir, args);
        ASSERT_EQ(r.code, 0) << r.err;
        const std::vector<std::string> lines = crlfLines(TempDir::read(list));
        // The diagonal rule adds a second header line, so the puzzles begin one line later.
        const std::size_t headers = c.diagonal ? 2 : 1;
        ASSERT_EQ(lines.size(), headers + 2);
        EXPECT_EQ(lines[0], std::string(facts(c.expected).listHeader));
        if (c.diagonal) {
            EXPECT_EQ(lines[1], "[Diagonale=true]");
        }
        for (std::size_t i = headers; i < lines.size(); ++i) EXPECT_EQ(completionsOf(c.expected, c.diagonal, lines[i]), 1) << lines[i];
        EXPECT_NE(lines[headers], lines[headers + 1]);
        // Every puzzle rates leicht, and the same seed repeats the list.
        const auto rated = runCli(dir, {"rate", list, "--list"});
        EXPECT_EQ(rated.out.find("nur mit Suche"), std::string::npos) << rated.out;
        std::istringstream ratings(rated.out);
        int rates = 0;
        // " leicht" has 7 characters with its blank; a line that ended in another grade would
        // differ.
        for (std::string l; std::getline(ratings, l); ++rates) EXPECT_EQ(l.substr(l.size() - 7), " leicht") << l;
        EXPECT_EQ(rates, 2);
        // The second run writes to the same path, so the first list is kept in memory for the
        // comparison.
        const std::string before = TempDir::read(list);
        ASSERT_EQ(runCli(dir, args).code, 0);
        EXPECT_EQ(TempDir::read(list), before);
    }
}

TEST(CliGenerate, LevelNotFoundInTimeExitsWithTheMessage) {
    TempDir dir;
    // RASTRIX_GRADED_SECONDS shortens the search: 0 leaves no time for any attempt, and one second
    // is far too short for an extreme 25 x 25 puzzle.
    for (const char* seconds : {"0", "1"}) {
        // The prefix puts the variable into the environment of this one run and leaves that of the
        // test program alone. Not finding a puzzle exits with 1, apart from the 2 for wrong usage.
        const auto r = test::runProgram(RASTRIX_CLI, dir, {"generate", "pentadoku", "--level", "extrem", "--diagonal"}, "",
                                        std::string("env RASTRIX_GRADED_SECONDS=") + seconds);
        EXPECT_EQ(r.code, 1) << seconds;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Kein Rätsel dieser Stufe gefunden.\n");
    }
}

TEST(CliExplain, PrintsThePathStepByStepAndTheRating) {
    TempDir dir;
    // Singles solve it: one line per empty cell, each a single, then the rating.
    const std::string puzzle = "||8||2|||||||||87|||||7|9|5||||651||||62|4|||41||8||||8|||||||123|1|||9|14|39||||";
    // The second puzzle is an empty board, used further down for the case where logic has no step
    // to take.
    const std::string list = dir.write("list.txt", "[Matrix=9x9]\r\n" + puzzle + "\r\n" + std::string(81, '|') + "\r\n");
    auto r = runCli(dir, {"explain", list, "--nr", "1"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    // Each '|' is a cell to fill, and each single fills one cell, so the number of steps is known
    // beforehand; the rating adds one line.
    const auto empty = static_cast<std::size_t>(std::count(puzzle.begin(), puzzle.end(), '|'));
    ASSERT_EQ(got.size(), empty + 1);
    for (std::size_t i = 0; i < empty; ++i) {
        // Steps are numbered from 1 without gaps, and the number has to open the line.
        const std::string number = std::to_string(i + 1) + ". ";
        EXPECT_EQ(got[i].substr(0, number.size()), number) << got[i];
        EXPECT_NE(got[i].find(": "), std::string::npos) << got[i];
    }
    EXPECT_EQ(got.back(), "Rätsel #1: 2.3 leicht");
    // rate must print the very line with which explain ends.
    EXPECT_EQ(runCli(dir, {"rate", list, "--nr", "1"}).out, got.back() + "\n");

    // The empty board has many completions: the ladder takes no step and says so.
    r = runCli(dir, {"explain", list, "--nr", "2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "Die Logik kommt nicht weiter.\nRätsel #2: nur mit Suche\n");
}

}  // namespace
}  // namespace rastrix

// rastrix-cli solve, run as the built program.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "support/time_line.hpp"

namespace {

using rastrix::test::isTimeLine;
using rastrix::test::TempDir;

// qqwing_simple.txt and qqwing_expert.txt, first lines (made with the Debian qqwing 1.3.4
// generator, see ../shared/data/SOURCES.md): the first falls to logic alone, the second
// needs the search.
const std::string kLogicPuzzle = "..1.9...5...58734.......87..13..5..6..914.....573...9................967.3....5.4";
const std::string kSearchPuzzle = "...8.......2.15.6.7834......5.2.6...........4....4.....2.5....74.1....5.6.....12.";
const std::string kLogicSolution = "871493625962587341345216879213975486689142753457368192196754238524831967738629514";
const std::string kSearchSolution = "516893472942715863783462915354286791167359284298147536829531647471628359635974128";

// This is kLogicSolution cut into rows of nine, with a bar after the third and sixth column and a
// band line after the third and sixth row: 9 rows and 2 bands give 11 lines.
const std::vector<std::string> kSolvedView = {
    "871|493|625", "962|587|341", "345|216|879", "---x---x---", "213|975|486", "689|142|753",
    "457|368|192", "---x---x---", "196|754|238", "524|831|967", "738|629|514",
};

// The last line is terminated as well, so a result can be compared byte for byte with a whole file
// or output.
std::string crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// Splits at the line feed only, so a carriage return stays at the end of its line: "a\r\nb" gives
// "a\r" and "b". A final line feed adds no empty line, and empty text gives an empty list, which
// lets the tests count lines exactly.
std::vector<std::string> lf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

struct CliRun {
    // The exit code of the shell command, or -1 when it did not exit normally; -1 matches none of
    // the codes the tests expect.
    int code;
    std::string out;
    std::string err;
};

class SolveCli : public testing::Test {
protected:
    // Runs rastrix-cli in the test's folder; shellPrefix goes in front of the command (limits,
    // environment), input is fed to standard input.
    CliRun cli(const std::string& args, const std::string& input = "", const std::string& shellPrefix = "") {
        // Written even when input is empty: the redirection needs the file to exist, and the
        // program then meets end of file at once instead of waiting on the terminal of the test
        // run.
        dir.write(".in", input);
        // The cd comes first, so the redirections and the file names in args are relative to the
        // test's folder. The prefix stands directly before the quoted program path, so it may be a
        // launcher such as "env LC_ALL=C" or complete shell commands that end in a semicolon.
        const std::string command = "cd '" + dir.path().string() + "' && " + shellPrefix + " '" RASTRIX_CLI "' " +
                                    args + " <.in >.out 2>.err";
        // std::system returns a wait status, not the exit code, so it has to be taken apart with
        // the WIFEXITED and WEXITSTATUS macros.
        const int status = std::system(command.c_str());
        CliRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::read(dir.file(".out")),
              TempDir::read(dir.file(".err"))};
        // The three helper files go once their text is read, so that dir.entries() counts just
        // what the test and the program left in the folder.
        std::filesystem::remove(dir.file(".in"));
        std::filesystem::remove(dir.file(".out"));
        std::filesystem::remove(dir.file(".err"));
        return r;
    }
    // GoogleTest builds a new fixture for each test, so tests share no files; several cli() calls
    // within one test do work in the same folder.
    TempDir dir;
};

// Without --list a single puzzle is handled and its board view printed. Exit code 0 goes with a
// full board, 1 with one that still has open cells, as for the second puzzle when --backtrack is
// absent.
TEST_F(SolveCli, SinglePuzzle) {
    dir.write("list.txt", crlf({"[Matrix=9x9]", kLogicPuzzle, kSearchPuzzle}));
    const struct {
        const char* args;
        int code;
        int puzzleNr;
        bool solvedView;
    } cases[] = {
        {"solve list.txt", 0, 1, true},
        {"solve list.txt --nr 2", 1, 2, false},
        {"solve list.txt --nr 2 --backtrack --save", 0, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        const auto err = lf(r.err);
        // Standard error must hold the time line and nothing else; here it also carries the number
        // of the puzzle chosen with --nr, or 1 by default.
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_TRUE(isTimeLine(err[0], c.puzzleNr)) << err[0];
        const auto view = lf(r.out);
        ASSERT_EQ(view.size(), 11u);
        if (c.solvedView) {
            EXPECT_EQ(view, kSolvedView);
        }
        // A blank in the view is an open cell, so the view must be free of blanks exactly when the
        // exit code reports success.
        EXPECT_EQ(r.out.find(' ') == std::string::npos, c.code == 0) << r.out;
        // Even the case with --save writes no solution file, since that belongs to list mode.
        EXPECT_FALSE(std::filesystem::exists(dir.file("list.txt.lsg")));
    }
}

TEST_F(SolveCli, ListModeWritesTheSolutionFile) {
    const std::vector<std::string> lines = {"[Matrix=9x9]", kLogicPuzzle, "[Diagonale=false]", kSearchPuzzle};
    const std::vector<std::string> solved = {"[Matrix=9x9]", kLogicSolution, "[Diagonale=false]", kSearchSolution};
    dir.write("list.txt", crlf(lines));
    // The first case shows that list mode writes the solution file without --save too, but then
    // with the lines as read. The last two differ only in the number of jobs and must give the
    // same file, in the order of the list.
    const struct {
        const char* args;
        int code;
        std::vector<std::string> lsg;  // an empty line: the search puzzle as far as logic gets
    } cases[] = {
        {"solve list.txt --list", 1, lines},
        {"solve list.txt --list --save", 1, {"[Matrix=9x9]", kLogicSolution, "[Diagonale=false]", ""}},
        {"solve list.txt --list --save --backtrack --jobs 1", 0, solved},
        {"solve list.txt --list --save --backtrack --jobs 3", 0, solved},
    };
    // The cases run in one folder, so each run has to replace the solution file of the run before
    // it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        const auto err = lf(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_TRUE(isTimeLine(err[0])) << err[0];
        const std::string lsg = TempDir::read(dir.file("list.txt.lsg"));
        std::vector<std::string> lsgLines = lf(lsg);
        // lf() leaves the carriage return on each line; it is checked and then taken off, so that
        // the rest compares with the plain strings. The check for an empty line must come first,
        // because back() and pop_back() need a character.
        for (auto& l : lsgLines) {
            ASSERT_FALSE(l.empty());
            EXPECT_EQ(l.back(), '\r');
            l.pop_back();
        }
        ASSERT_EQ(lsgLines.size(), c.lsg.size());
        for (std::size_t i = 0; i < lsgLines.size(); ++i) {
            if (!c.lsg[i].empty()) {
                EXPECT_EQ(lsgLines[i], c.lsg[i]);
                continue;
            }
            // A puzzle left open is still written as a full line of 81 cells, with a bar for each
            // open cell and the givens at their old positions.
            ASSERT_EQ(lsgLines[i].size(), 81u);
            EXPECT_NE(lsgLines[i].find('|'), std::string::npos);
            for (std::size_t k = 0; k < 81; ++k)
                if (kSearchPuzzle[k] != '.') {
                    EXPECT_EQ(lsgLines[i][k], kSearchPuzzle[k]);
                }
        }
        EXPECT_EQ(lf(r.out).size(), 11u) << "the last puzzle's board view";
    }
}

// Lines the loader rejects are neither solved nor searched: the solution file keeps them as they
// stand, between the solutions of the lines it takes.
TEST_F(SolveCli, RejectedLinesStayInTheSolutionFileAsTheyStand) {
    // The puzzle starts with "..1", so the replacement makes it "111": the same digit three times
    // in row 0, which breaks the row rule although the length is right.
    std::string twoOnes = kLogicPuzzle;
    twoOnes.replace(0, 2, "11");
    // Headers do not count as puzzles. The short line "12345xx" is therefore puzzle 3 and twoOnes
    // puzzle 5, the numbers that the messages below must name.
    const std::vector<std::string> lines = {"[Matrix=9x9]", kLogicPuzzle, kSearchPuzzle, "12345xx", kLogicPuzzle, twoOnes};
    dir.write("list.txt", crlf(lines));
    for (const char* args : {"solve list.txt --list --save --backtrack --jobs 1", "solve list.txt --list --save --backtrack --jobs 2",
                             "solve list.txt --list --save"}) {
        SCOPED_TRACE(args);
        const CliRun r = cli(args);
        // Even with the search on, the two rejected lines keep the exit code at 1.
        EXPECT_EQ(r.code, 1);
        const bool search = std::string(args).find("--backtrack") != std::string::npos;
        const std::string lsg = TempDir::read(dir.file("list.txt.lsg"));
        std::vector<std::string> expected = {"[Matrix=9x9]", kLogicSolution, kSearchSolution, "12345xx", kLogicSolution, twoOnes};
        if (!search) {
            // Index 2 is the search puzzle, after the header and the first puzzle. How far logic
            // gets is not fixed here: the line is taken over from the file itself, less its
            // carriage return, and only has to contain an open cell.
            const std::string second = lf(lsg).at(2);
            EXPECT_NE(second.find('|'), std::string::npos) << "logic alone leaves the search puzzle open";
            expected[2] = second.substr(0, second.size() - 1);
        }
        EXPECT_EQ(lsg, crlf(expected));
        // The last element is taken from the output itself because the time varies, so this pins
        // the two messages, their order and the total of three lines.
        EXPECT_EQ(lf(r.err), (std::vector<std::string>{"LoadPuzzleFromList: Falsche Vorgaben für Rätsel #3",
                                                        "LoadPuzzleFromList: Falsche Vorgaben für Rätsel #5",
                                                        lf(r.err).back()}));
        const std::string empty = "   |   |   ";
        const std::string band = "---x---x---";
        EXPECT_EQ(lf(r.out), (std::vector<std::string>{empty, empty, empty, band, empty, empty, empty, band, empty,
                                                        empty, empty}))
            << "the board the loader left for the last line";
    }
}

// With "-" as the file name the result goes to standard output in place of the board view. The
// input has bare line feeds, the output still ends its lines with CR LF.
TEST_F(SolveCli, ListFromStandardInput) {
    const std::string input = "[Matrix=9x9]\n" + kLogicPuzzle + "\n" + kSearchPuzzle + "\n";
    const CliRun r = cli("solve - --list --save --backtrack", input);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, crlf({"[Matrix=9x9]", kLogicSolution, kSearchSolution}));
    const auto err = lf(r.err);
    ASSERT_EQ(err.size(), 1u);
    EXPECT_TRUE(isTimeLine(err[0]));
    EXPECT_EQ(dir.entries(), 0u) << "no solution file";

    // Without saving, the list as read.
    const CliRun plain = cli("solve - --list", input);
    EXPECT_EQ(plain.out, crlf({"[Matrix=9x9]", kLogicPuzzle, kSearchPuzzle}));
    EXPECT_EQ(plain.code, 1);

    // A kind name on the first line makes this a single-puzzle text, which list mode refuses with
    // exit code 2 and no output.
    const CliRun single = cli("solve - --list", "Sudoku\n 1\n");
    EXPECT_EQ(single.code, 2);
    EXPECT_EQ(single.out, "");
    EXPECT_NE(single.err.find("Rätselliste"), std::string::npos);
}

// A list of bare lines, as other programs and collections write them, on standard input: its
// solution lines in the same form, "." for a cell left open.
TEST_F(SolveCli, BareLineListFromStandardInput) {
    // A given 1 and 80 zeros, which stand for empty cells here; the output writes them as dots.
    const std::string open = "1" + std::string(80, '0');
    const std::string input = "# qqwing\n" + kLogicPuzzle + "\n\n" + kSearchPuzzle + "\n" + open + "\n";
    const CliRun r = cli("solve - --list --save", input);
    EXPECT_EQ(r.code, 1) << r.err;
    const auto out = lf(r.out);
    ASSERT_EQ(out.size(), 5u) << r.out;
    // The comment line and the blank line pass through in place, and each line gains a carriage
    // return.
    EXPECT_EQ(out[0] + out[1] + out[2], "# qqwing\r" + kLogicSolution + "\r\r");
    EXPECT_EQ(out[3].size(), 82u);
    // The line has 82 characters, 81 cells and the carriage return. The first character that is
    // neither dot nor digit must be that return at index 81, which rules out bars for open cells.
    EXPECT_EQ(out[3].find_first_not_of(".123456789"), 81u) << "open cells of the puzzle logic leaves as ." << out[3];
    EXPECT_NE(out[3].find('.'), std::string::npos);
    EXPECT_EQ(out[4], "1" + std::string(80, '.') + "\r");

    const CliRun searched = cli("solve - --list --save --backtrack", input);
    // Exit code 0 covers the last line too: the search fills even the board with a single given.
    EXPECT_EQ(searched.code, 0) << searched.err;
    EXPECT_EQ(lf(searched.out).at(3), kSearchSolution + "\r");
}

TEST_F(SolveCli, UsageErrors) {
    dir.write("list.txt", crlf({"[Matrix=9x9]", kLogicPuzzle}));
    // Numbers must be read to their end, so "2x" and "3x" are refused instead of being taken as 2
    // and 3, and a job count of 0 is refused as well.
    for (const char* args : {"solve", "solve list.txt other.txt", "solve list.txt --jobs 0", "solve list.txt --jobs x",
                             "solve list.txt --jobs 2x", "solve list.txt --nr 3x",
                             "solve list.txt --jobs", "solve list.txt --fast"}) {
        SCOPED_TRACE(args);
        const CliRun r = cli(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("rastrix-cli solve DATEI"), std::string::npos) << "the usage text";
    }
    const CliRun missing = cli("solve missing.txt --list");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("missing.txt"), std::string::npos);
}

TEST_F(SolveCli, UnwritableSolutionFile) {
    std::vector<std::string> lines = {"[Matrix=9x9]"};
    // resize keeps the header and appends 20 copies of the puzzle. At 83 bytes a line and 14 for
    // the header that makes 1674 bytes.
    lines.resize(21, kLogicPuzzle);  // a solution file of more than 1 KiB
    dir.write("list.txt", crlf(lines));

    // A folder under the solution file's name makes writing it fail whatever the user's
    // permissions are.
    std::filesystem::create_directory(dir.file("list.txt.lsg"));
    const CliRun folder = cli("solve list.txt --list --save");
    EXPECT_EQ(folder.code, 2);
    const auto err = lf(folder.err);
    ASSERT_EQ(err.size(), 1u) << "no time line, only the error";
    EXPECT_NE(err[0].find("list.txt.lsg"), std::string::npos);
    EXPECT_NE(err[0].find("Verzeichnis"), std::string::npos);
    // All puzzles in the list are the logic puzzle, so a view drawn after solving would equal
    // kSolvedView.
    EXPECT_NE(lf(folder.out), kSolvedView) << "the view is not redrawn";
    // The empty folder has to go before a file of the same name can be written below.
    std::filesystem::remove(dir.file("list.txt.lsg"));

    // A write that fails half way (the file size limit stands in for a full disk): the old
    // solution file stays as it was.
    const std::string old = std::string(40, 'x') + "\r\n";
    dir.write("list.txt.lsg", old);
    // Going over the file size limit normally kills a process with SIGXFSZ. The trap ignores the
    // signal, and the program inherits that, so the write fails with an error it can report with
    // exit code 2. One block is 512 or 1024 bytes depending on the shell, less than the 1674
    // needed.
    const CliRun limited = cli("solve list.txt --list --save", "", "trap '' XFSZ; ulimit -f 1;");
    EXPECT_EQ(limited.code, 2);
    EXPECT_NE(limited.err.find("list.txt.lsg"), std::string::npos) << limited.err;
    EXPECT_EQ(TempDir::read(dir.file("list.txt.lsg")), old);
    // The two entries are list.txt and the old solution file.
    EXPECT_EQ(dir.entries(), 2u) << "no temporary file left";
}

TEST_F(SolveCli, TimeLineWithoutSeparatorInTheCLocale) {
    dir.write("list.txt", crlf({"[Matrix=9x9]", kLogicPuzzle}));
    // The second value names a locale that does not exist; the program must still run and end with
    // code 0.
    for (const char* env : {"LC_ALL=C", "LC_ALL=no_SUCH.locale"}) {
        const CliRun r = cli("solve list.txt --list", "", std::string("env ") + env);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(isTimeLine(lf(r.err).at(0))) << r.err;
    }
}

}  // namespace

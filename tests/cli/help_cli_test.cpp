// What rastrix-cli and rastrix say about themselves: help, version and the manual pages, as a
// user calls them, without a display.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>

#include "cli_run.hpp"

namespace rastrix {
namespace {

using test::runCli;
using test::runProgram;
using test::TempDir;

// The commands and options the usage text names: the word after "rastrix-cli" on each line, and
// every word that starts with "-" and a letter.
struct UsageWords {
    std::set<std::string> commands;
    // Each option keeps its leading hyphens, so the words can be passed to the program or searched
    // for as they stand; the set merges repeats from several usage lines.
    std::set<std::string> options;
};

// The command a usage line names: the word after "rastrix-cli" when it starts with a letter.
std::string commandOf(const std::string& line) {
    const std::string program = "rastrix-cli ";
    const std::size_t at = line.find(program);
    // The program name must be the first thing on the line after blanks, so a mention further
    // along in running text yields no command.
    if (at == std::string::npos || line.find_first_not_of(' ') != at) return "";
    std::string word;
    // Stops at the first character that is not a lower-case letter: "rastrix-cli solve FOO" gives
    // "solve", while "rastrix-cli --version" gives an empty word, which callers take as no
    // command.
    for (std::size_t i = at + program.size(); i < line.size() && std::islower(static_cast<unsigned char>(line[i])); ++i)
        word += line[i];
    return word;
}

UsageWords wordsOf(const std::string& usage) {
    UsageWords words;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        if (const std::string command = commandOf(line); !command.empty()) words.commands.insert(command);
        for (std::size_t i = 0; i < line.size(); ++i) {
            // A hyphen counts only at the start of the line or after a blank, "[" or "|", which
            // keeps the one inside "rastrix-cli" from being read as an option.
            const bool starts = line[i] == '-' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '[' || line[i - 1] == '|');
            if (!starts) continue;
            std::size_t end = i + 1;
            if (end < line.size() && line[end] == '-') ++end;
            const std::size_t letters = end;
            while (end < line.size() && std::islower(static_cast<unsigned char>(line[end]))) ++end;
            // Hyphens with no lower-case letter after them, such as a lone dash or "-1", are not
            // recorded.
            if (end > letters) words.options.insert(line.substr(i, end - i));
            // The loop's own increment then skips the character at end, but the next round still
            // sees it as line[i - 1]. In "[--list|--nr" the first option ends at index 7, the "|",
            // and the scan resumes at index 8, where "--nr" is recognised.
            i = end;
        }
    }
    return words;
}

// A manual page's text without troff's escapes for the hyphen and the fonts.
std::string manualText(const std::string& name) {
    const std::string page = TempDir::read(std::string(RASTRIX_MANUALS) + "/" + name);
    std::string text;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // A page writes "\-\-list" for "--list"; without this step a search for the plain option
        // would miss it.
        if (page[i] == '\\' && i + 1 < page.size() && page[i + 1] == '-') {
            text += '-';
            ++i;
        } else if (page[i] == '\\' && i + 2 < page.size() && page[i + 1] == 'f') {
            // Together with the loop's increment this drops three characters, for example "\fB",
            // so a font change cannot split a word.
            i += 2;
        } else {
            text += page[i];
        }
    }
    return text;
}

TEST(CliHelp, HelpAndVersionGoToStandardOutput) {
    TempDir dir;
    const std::string usage = runCli(dir, {"--help"}).out;
    const UsageWords words = wordsOf(usage);
    // The sets must be equal, so a command added to or dropped from the usage text fails here
    // until this list follows.
    EXPECT_EQ(words.commands, (std::set<std::string>{"show", "candidates", "step", "logic", "save", "solve", "generate", "explain",
                                                     "rate", "pdf", "help"}))
        << usage;
    const struct {
        std::vector<std::string> args;
        std::string out;  // the whole output, or with a leading '~' a part of it
    } cases[] = {
        {{"--help"}, usage},
        {{"-h"}, usage},
        {{"help"}, usage},
        {{"--version"}, "rastrix-cli " RASTRIX_VERSION "\n"},
        {{"help", "solve"}, "~--jobs N"},
        {{"solve", "--help"}, "~--jobs N"},
        {{"help", "generate"}, "~ART: sudoku, tetradoku, pentadoku"},
        {{"pdf", "x.txt", "-h"}, "~--solutions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = runCli(dir, c.args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        if (c.out.front() == '~') {
            EXPECT_NE(r.out.find(c.out.substr(1)), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.out, c.out);
        }
    }
    // The usage text is German, so these English placeholders must not appear anywhere in it.
    for (const char* english : {"FILE", "OUT", "KIND", "standard input"}) EXPECT_EQ(usage.find(english), std::string::npos) << english;
}

TEST(CliHelp, UnknownCommandsAndOptionsAreUsageErrors) {
    TempDir dir;
    // Covers an unknown command on either side of the help request, a surplus word after a valid
    // one, and "--versions", which must not pass as "--version".
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"help", "nosuch"}, {"nosuch", "--help"}, {"help", "solve", "show"}, {"--versions"}, {"--help", "x"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const auto r = runCli(dir, args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Aufruf:"), std::string::npos);
    }
}

// Every option the usage text shows for a command is one its parser knows.
TEST(CliHelp, EachCommandKnowsTheOptionsItsUsageShows) {
    TempDir dir;
    const std::string usage = runCli(dir, {"--help"}).out;
    std::istringstream lines(usage);
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string command = commandOf(line);
        // Options on a line that names no command cannot be assigned to one and are skipped here.
        if (command.empty() || command == "help") continue;
        for (const std::string& option : wordsOf(line).options) {
            // The "1" stands in as a value for options that take one. The run may still fail for
            // other reasons; only the unknown-option message counts.
            const auto r = runCli(dir, {command, option, "1"});
            EXPECT_EQ(r.err.find("Unbekannte Option"), std::string::npos) << command << " " << option << ": " << r.err;
            ++checked;
        }
    }
    // Keeps the test from passing without checking anything, should the usage layout change so
    // that few or no options are found.
    EXPECT_GT(checked, 10);
}

TEST(CliHelp, ManualPagesNameEveryCommandAndOption) {
    TempDir dir;
    const UsageWords words = wordsOf(runCli(dir, {"--help"}).out);
    const std::string page = manualText("rastrix-cli.6");
    // Stops at once if the page was not read, instead of reporting each command and option as
    // absent.
    ASSERT_NE(page.find(".TH RASTRIX-CLI 6"), std::string::npos);
    for (const std::string& command : words.commands) EXPECT_NE(page.find(".B " + command), std::string::npos) << command;
    for (const std::string& option : words.options) EXPECT_NE(page.find(option), std::string::npos) << option;
    const std::string window = manualText("rastrix.6");
    for (const char* option : {"--help", "-h", "--version"}) EXPECT_NE(window.find(option), std::string::npos) << option;
}

// The window program answers before it looks for a display.
TEST(WindowProgram, AnswersHelpAndVersionWithoutADisplay) {
    TempDir dir;
    // Qt's xcb platform needs an X server, so with both display variables removed, a program that
    // set up its window system first could not answer.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb";
    const auto version = runProgram(RASTRIX_PROGRAM, dir, {"--version"}, "", noDisplay);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "rastrix " RASTRIX_VERSION "\n");
    for (const char* help : {"--help", "-h"}) {
        const auto r = runProgram(RASTRIX_PROGRAM, dir, {help}, "", noDisplay);
        EXPECT_EQ(r.code, 0) << help;
        // Searching backwards from position 0 can match only at the very start, so the output must
        // begin with this line.
        EXPECT_EQ(r.out.rfind("Aufruf: rastrix [DATEI]\n", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "") << help;
    }
    // The offscreen platform needs no display, so a failure here comes from the unknown option and
    // not from a missing screen.
    const auto unknown = runProgram(RASTRIX_PROGRAM, dir, {"--bogus"}, "", "env QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("Aufruf: rastrix [DATEI]"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace rastrix

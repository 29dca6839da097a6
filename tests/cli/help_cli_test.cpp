// What rastrix-cli and rastrix say about themselves: help, version and the manual pages, as a
// user calls them, without a display.

#include <gtest/gtest.h>

#include <regex>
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
    std::set<std::string> options;
};

UsageWords wordsOf(const std::string& usage) {
    UsageWords words;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        static const std::regex command(R"(^\s*rastrix-cli ([a-z]+)\b)");
        std::smatch m;
        if (std::regex_search(line, m, command)) words.commands.insert(m[1]);
        static const std::regex option(R"((^|[\s\[|])(--?[a-z]+))");
        for (auto it = std::sregex_iterator(line.begin(), line.end(), option); it != std::sregex_iterator(); ++it)
            words.options.insert((*it)[2]);
    }
    return words;
}

// A manual page's text without troff's escapes for the hyphen and the fonts.
std::string manualText(const std::string& name) {
    std::string text = TempDir::read(std::string(RASTRIX_MANUALS) + "/" + name);
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
}

TEST(CliHelp, HelpAndVersionGoToStandardOutput) {
    TempDir dir;
    const std::string usage = runCli(dir, {"--help"}).out;
    const UsageWords words = wordsOf(usage);
    EXPECT_EQ(words.commands, (std::set<std::string>{"show", "candidates", "step", "logic", "save", "solve", "generate",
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
    for (const char* english : {"FILE", "OUT", "KIND", "standard input"}) EXPECT_EQ(usage.find(english), std::string::npos) << english;
}

TEST(CliHelp, UnknownCommandsAndOptionsAreUsageErrors) {
    TempDir dir;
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
        static const std::regex command(R"(^\s*rastrix-cli ([a-z]+)\b)");
        std::smatch m;
        if (!std::regex_search(line, m, command) || m[1] == "help") continue;
        for (const std::string& option : wordsOf(line).options) {
            const auto r = runCli(dir, {m[1], option, "1"});
            EXPECT_EQ(r.err.find("Unbekannte Option"), std::string::npos) << m[1] << " " << option << ": " << r.err;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

TEST(CliHelp, ManualPagesNameEveryCommandAndOption) {
    TempDir dir;
    const UsageWords words = wordsOf(runCli(dir, {"--help"}).out);
    const std::string page = manualText("rastrix-cli.6");
    ASSERT_NE(page.find(".TH RASTRIX-CLI 6"), std::string::npos);
    for (const std::string& command : words.commands) EXPECT_NE(page.find(".B " + command), std::string::npos) << command;
    for (const std::string& option : words.options) EXPECT_NE(page.find(option), std::string::npos) << option;
    const std::string window = manualText("rastrix.6");
    for (const char* option : {"--help", "-h", "--version"}) EXPECT_NE(window.find(option), std::string::npos) << option;
}

// The window program answers before it looks for a display.
TEST(WindowProgram, AnswersHelpAndVersionWithoutADisplay) {
    TempDir dir;
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb";
    const auto version = runProgram(RASTRIX_PROGRAM, dir, {"--version"}, "", noDisplay);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "rastrix " RASTRIX_VERSION "\n");
    for (const char* help : {"--help", "-h"}) {
        const auto r = runProgram(RASTRIX_PROGRAM, dir, {help}, "", noDisplay);
        EXPECT_EQ(r.code, 0) << help;
        EXPECT_EQ(r.out.rfind("Aufruf: rastrix [DATEI]\n", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "") << help;
    }
    const auto unknown = runProgram(RASTRIX_PROGRAM, dir, {"--bogus"}, "", "env QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("Aufruf: rastrix [DATEI]"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace rastrix

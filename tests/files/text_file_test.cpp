#include <gtest/gtest.h>
#include <unistd.h>

#include "files/text_file.hpp"
#include "support/temp_dir.hpp"

namespace rastrix {
namespace {

using Lines = std::vector<std::string>;
using test::TempDir;

struct SplitCase {
    const char* what;
    std::string text;
    Lines lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

class SplitLines : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, SplitsAtEveryKindOfLineEnd) {
    EXPECT_EQ(splitLines(GetParam().text), GetParam().lines) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    testing::Values(SplitCase{"empty", "", {}}, SplitCase{"no end", "ab", {"ab"}},
                    SplitCase{"LF", "a\nb\n", {"a", "b"}}, SplitCase{"CR LF", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"CR", "a\rb\r", {"a", "b"}}, SplitCase{"mixed", "a\r\n\nb\rc", {"a", "", "b", "c"}},
                    SplitCase{"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"empty lines", "\n\n", {"", ""}},
                    SplitCase{"NUL bytes", std::string("a\0b\n\0", 5), {std::string("a\0b", 3), std::string("\0", 1)}},
                    SplitCase{"byte-order mark stays", "\xEF\xBB\xBFSudoku\n", {"\xEF\xBB\xBFSudoku"}},
                    SplitCase{"last line without an end", "a\r\nb", {"a", "b"}},
                    SplitCase{"only CR ends, the last one missing", "a\rb\rc", {"a", "b", "c"}},
                    SplitCase{"CR at the very end", "a\r", {"a"}},
                    SplitCase{"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
                    SplitCase{"LF CR LF is two ends", "a\n\r\nb", {"a", "", "b"}},
                    SplitCase{"only line ends", "\r\n\r\r\n\n", {"", "", "", ""}},
                    SplitCase{"CR LF split by a 16-byte block", "0123456789abcde\r\nx", {"0123456789abcde", "x"}},
                    SplitCase{"CR ends a 16-byte block", "0123456789abcde\rx\r\n", {"0123456789abcde", "x"}},
                    SplitCase{"invalid UTF-8 stays", "\xFF\xC3\r\n\x80", {"\xFF\xC3", "\x80"}},
                    SplitCase{"a line of 100 000 bytes", std::string(100'000, '|') + "\r\n[", {std::string(100'000, '|'), "["}}));

// The file reader gives the same lines as the split of the file's text, whatever the line ends.
TEST_P(SplitLines, AFileReadsToTheSameLines) {
    TempDir dir;
    const std::string path = dir.write("case.txt", GetParam().text);
    TextLines lines;
    std::string error;
    ASSERT_TRUE(readLines(path, lines, error)) << error;
    EXPECT_EQ(lines, GetParam().lines) << GetParam().what;
}

// Line ends at every place within and across the blocks the splitter tests at once.
TEST(SplitLinesAtEveryOffset, FindsEachLineEnd) {
    for (const std::string end : {"\n", "\r", "\r\n"}) {
        for (std::size_t k = 0; k < 40; ++k) {
            const std::string first(k, 'x');
            EXPECT_EQ(splitLines(first + end + "y" + end + end), (Lines{first, "y", ""})) << k << " bytes before the end";
        }
    }
}

TEST(TextLines, ACopySharesTheTextUntilOneOfThemChanges) {
    const TextLines list = TextLines::split("[Matrix=9x9]\r\nabc\r\ndefg\r\nhi");
    TextLines solved = list;
    solved.replace(1, "xyz");
    solved.replace(2, "longer than before");
    solved.replace(3, "");
    EXPECT_EQ(list, (Lines{"[Matrix=9x9]", "abc", "defg", "hi"})) << "the copy's changes stay its own";
    EXPECT_EQ(solved, (Lines{"[Matrix=9x9]", "xyz", "longer than before", ""}));

    TextLines again = solved;
    again.replace(1, "uvw");
    again.replace(2, "defg");
    EXPECT_EQ(solved, (Lines{"[Matrix=9x9]", "xyz", "longer than before", ""})) << "a copy of a changed list";
    EXPECT_EQ(again, (Lines{"[Matrix=9x9]", "uvw", "defg", ""}));
}

TEST(TextLines, LinesGivenOneByOneKeepWhatTheyHold) {
    const Lines given = {"a\r", "", "\nb", std::string("\0", 1)};
    EXPECT_EQ(TextLines(given), given);
    EXPECT_EQ(TextLines(given).toStrings(), given);
    EXPECT_TRUE(TextLines(Lines{}).empty());
}

// A file that changes while it is read is read as it was at one moment, or reported.
class ReadWhileChanging : public testing::Test {
protected:
    void TearDown() override { afterEveryReadForTesting(nullptr); }

    TempDir dir;
    const std::string path = dir.write("list.txt", "[Matrix=9x9]\r\nold\r\n");
    TextLines lines = TextLines(Lines{"kept"});
    std::string error;
};

TEST_F(ReadWhileChanging, AFileRewrittenMeanwhileIsReadAgain) {
    int reads = 0;
    afterEveryReadForTesting([&](std::size_t) {
        if (++reads == 1) dir.write("list.txt", "[Matrix=16x16]\nnew, and longer\n");
    });
    ASSERT_TRUE(readLines(path, lines, error)) << error;
    EXPECT_EQ(lines, (Lines{"[Matrix=16x16]", "new, and longer"}));
}

TEST_F(ReadWhileChanging, AFileRemovedMeanwhileIsReadAsItWas) {
    afterEveryReadForTesting([&](std::size_t) { std::filesystem::remove(path); });
    ASSERT_TRUE(readLines(path, lines, error)) << error;
    EXPECT_EQ(lines, (Lines{"[Matrix=9x9]", "old"}));
}

TEST_F(ReadWhileChanging, AFileThatKeepsChangingIsReported) {
    std::string content = "[Matrix=9x9]\n";
    afterEveryReadForTesting([&](std::size_t) { dir.write("list.txt", content += "more\n"); });
    EXPECT_FALSE(readLines(path, lines, error));
    EXPECT_NE(error.find("list.txt"), std::string::npos);
    EXPECT_NE(error.find("ändert sich beim Lesen"), std::string::npos) << error;
    EXPECT_EQ(lines, Lines{"kept"});
}

TEST_F(ReadWhileChanging, ACancelledReadKeepsTheLinesAndHasNoMessage) {
    ReadControl control;
    control.cancel = true;
    EXPECT_FALSE(readLines(path, lines, error, &control));
    EXPECT_EQ(error, "");
    EXPECT_EQ(lines, Lines{"kept"});
}

// With a check of the head, a file that fails it is read no further than the check's
// bytes: counted by what the reads give, not by time.
class CheckedRead : public testing::Test {
protected:
    void SetUp() override {
        afterEveryReadForTesting([this](std::size_t bytes) { bytesRead += bytes; });
    }
    void TearDown() override { afterEveryReadForTesting(nullptr); }

    static constexpr std::size_t kLimit = 1000;
    const HeadCheck listsOnly{kLimit, [](std::string_view head) { return head.starts_with('['); }};
    TempDir dir;
    std::size_t bytesRead = 0;
};

// The first line, then numbered lines of twelve bytes with CR LF, up to about size bytes.
std::string linesBehind(const std::string& first, std::size_t size) {
    std::string text = first + "\r\n";
    for (int i = 0; text.size() < size; ++i) text += "line " + std::to_string(100000 + i).substr(1) + "\r\n";
    return text;
}

TEST_F(CheckedRead, RefusedFilesAreReadNoFurtherThanTheCheck) {
    const std::string cutAtLimit = linesBehind("Kakuro", 200'000);
    const struct {
        const char* what;
        std::string text;
        Lines lines;  // what the refused read gives
    } cases[] = {
        {"one line without an end, far longer than the check", std::string(300'000, '\0'), {}},
        {"lines beyond the check: the one it cuts is left out", cutAtLimit,
         splitLines(cutAtLimit.substr(0, cutAtLimit.find_last_of("\r\n", kLimit - 1) + 1))},
        {"a short file is read to its end", "Kakuro\r\nlast line without an end", {"Kakuro", "last line without an end"}},
        {"a file of exactly the check's bytes keeps its last line", "Kakuro\r\n" + std::string(kLimit - 8, 'y'),
         {"Kakuro", std::string(kLimit - 8, 'y')}},
        {"an empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bytesRead = 0;
        TextLines lines;
        std::string error;
        ASSERT_TRUE(readLines(dir.write("refused.txt", c.text), lines, error, nullptr, listsOnly)) << error;
        EXPECT_LE(bytesRead, kLimit);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(CheckedRead, FilesThatPassAreReadWhole) {
    for (const std::string& text : {linesBehind("[Matrix=9x9]", 200'000),
                                    "[" + std::string(3 * kLimit, 'x') + "\r\nsecond line",
                                    std::string("[Matrix=9x9]")}) {
        SCOPED_TRACE(text.substr(0, 20));
        bytesRead = 0;
        TextLines lines;
        std::string error;
        ASSERT_TRUE(readLines(dir.write("list.txt", text), lines, error, nullptr, listsOnly)) << error;
        EXPECT_EQ(bytesRead, text.size());
        EXPECT_EQ(lines, splitLines(text));
    }
}

// A pipe cannot be read twice: what the check has read stays, and the rest follows it.
TEST_F(CheckedRead, PipesAreReadOnceFromTheirStart) {
    for (const std::string& text : {linesBehind("[Matrix=9x9]", 50'000), linesBehind("Kakuro", 50'000)}) {
        SCOPED_TRACE(text.substr(0, 12));
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size())) << "fits the pipe";
        ::close(ends[1]);
        bytesRead = 0;
        TextLines lines;
        std::string error;
        const bool read = readLines("/proc/self/fd/" + std::to_string(ends[0]), lines, error, nullptr, listsOnly);
        ::close(ends[0]);
        ASSERT_TRUE(read) << error;
        if (text.front() == '[') {
            EXPECT_EQ(lines, splitLines(text));
        } else {
            EXPECT_LE(bytesRead, kLimit);
            EXPECT_EQ(lines.front(), "Kakuro");
            EXPECT_LT(lines.size(), 100u);
        }
    }
}

TEST(ReadLines, ReadsLargeFilesAcrossBufferBoundaries) {
    TempDir dir;
    // CR LF pairs that straddle the reader's 1 MiB chunks, and one very long line.
    std::string content;
    std::string longLine(3 << 20, 'x');
    content += longLine + "\r\n";
    for (int i = 0; content.size() < (5u << 20); ++i) content += std::to_string(i) + "\r\n";
    const std::string path = dir.write("big.txt", content);
    Lines lines;
    std::string error;
    ASSERT_TRUE(readLines(path, lines, error)) << error;
    EXPECT_EQ(lines, splitLines(content));
    EXPECT_EQ(lines[0].size(), longLine.size());
    for (const auto& l : lines) ASSERT_EQ(l.find('\r'), std::string::npos);
}

TEST(ReadLines, FailuresNameTheFileAndKeepTheLines) {
    TempDir dir;
    Lines lines = {"kept"};
    std::string error;
    EXPECT_FALSE(readLines(dir.file("missing.txt"), lines, error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
    EXPECT_NE(error.find("nicht gefunden"), std::string::npos);
    EXPECT_FALSE(readLines(dir.path().string(), lines, error));
    EXPECT_NE(error.find("Verzeichnis"), std::string::npos);
    EXPECT_EQ(lines, Lines{"kept"});
}

TEST(WriteLines, WritesCrLfAndReplacesTheOldFile) {
    TempDir dir;
    const std::string path = dir.write("out.txt", "old content that is longer than the new one\n");
    std::string error;
    ASSERT_TRUE(writeLines(path, {"Sudoku", "", "   |   |   "}, error)) << error;
    EXPECT_EQ(TempDir::read(path), "Sudoku\r\n\r\n   |   |   \r\n");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(WriteLines, FailuresLeaveTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    std::string error;
    // The target is a folder.
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(writeLines(dir.file("folder"), {"x"}, error));
    EXPECT_NE(error.find("Verzeichnis"), std::string::npos);
    // A name in a folder that does not exist.
    EXPECT_FALSE(writeLines(dir.file("no/such/folder.txt"), {"x"}, error));
    EXPECT_NE(error.find("no/such/folder.txt"), std::string::npos);
    // A full disk.
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(writeLines("/dev/full", {"x"}, error));
        EXPECT_NE(error.find("Speicherplatz"), std::string::npos);
    }
    // A folder without write permission (root may write anyway).
    const std::string old = dir.write("locked.txt", "old\r\n");
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (access(dir.path().c_str(), W_OK) != 0) {
        EXPECT_FALSE(writeLines(old, {"new"}, error));
        EXPECT_NE(error.find("Zugriff verweigert"), std::string::npos);
    }
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(TempDir::read(old), "old\r\n");
    EXPECT_EQ(dir.entries(), 2u) << "folder and locked.txt only";
}

}  // namespace
}  // namespace rastrix

#include <gtest/gtest.h>
#include <unistd.h>

#include "files/text_file.hpp"
#include "temp_dir.hpp"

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
                    SplitCase{"byte-order mark stays", "\xEF\xBB\xBFSudoku\n", {"\xEF\xBB\xBFSudoku"}}));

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

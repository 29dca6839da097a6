// rastrix-cli rate and pdf end to end: the rating lines, and PDF sheets read back with the
// poppler tools: their pages, their text, and one page rendered to pixels where the dark grid
// lines must lie exactly where the page layout puts them.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli_run.hpp"
#include "sheet/board_geometry.hpp"
#include "sheet/puzzle_pages.hpp"

namespace rastrix {
namespace {

using test::crlf;
using test::runCli;
using test::shellQuoted;
using test::TempDir;

std::string example(const std::string& name) { return std::string(RASTRIX_EXAMPLES) + "/" + name; }

std::string shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        ::pclose(pipe);
    }
    return out;
}

int pages(const std::string& pdf) {
    std::istringstream info(shell("pdfinfo " + shellQuoted(pdf) + " 2>/dev/null"));
    for (std::string word; info >> word;)
        if (word == "Pages:" && info >> word) return std::stoi(word);
    return -1;
}

std::string pageText(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    return shell("pdftotext -layout -f " + p + " -l " + p + " " + shellQuoted(pdf) + " - 2>/dev/null");
}

std::string line(char fill, int n, const std::string& start = "") { return start + std::string(n - start.size(), fill); }

// The list of the kind's puzzles: `count` copies of an example list's first puzzle.
std::string listOf(const std::string& header, const std::string& puzzle, int count) {
    std::vector<std::string> lines = {header};
    for (int i = 0; i < count; ++i) lines.push_back(puzzle);
    return crlf(lines);
}

const std::string kEasterMonster =
    "1|||||||2|9|4|||5|||6|||7|||5|9|3|||||||7|||||||85||4|7|||||6|||3|||9|8|||2|||||1";

class SheetCli : public testing::Test {
protected:
    void SetUp() override {
        // The PDF is drawn without any display.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
    }
    TempDir dir;
};

// A puzzle that singles solve (made by `generate --level leicht --seed 3`): its path needs a
// naked single, so it rates 2.3 whatever harder techniques the ladder knows.
const std::string kSinglesPuzzle =
    "||8||2|||||||||87|||||7|9|5||||651||||62|4|||41||8||||8|||||||123|1|||9|14|39||||";

TEST_F(SheetCli, RatePrintsOneLinePerPuzzleAndNoBoardView) {
    // The number beside the grade; a puzzle with many completions the ladder cannot fill.
    const std::string list = dir.write("list.txt", "[Matrix=9x9]\r\n" + kSinglesPuzzle + "\r\n" + line('|', 81, "11") +
                                                       "\r\n" + line('|', 81, "123456789") + "\r\n");
    auto r = runCli(dir, {"rate", list, "--list"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Rätsel #1: 2.3 leicht\nRätsel #3: nur mit Suche\n");
    EXPECT_EQ(r.err, "LoadPuzzleFromList: Falsche Vorgaben für Rätsel #2\n");

    r = runCli(dir, {"rate", list, "--nr", "1"});
    EXPECT_EQ(r.out, "Rätsel #1: 2.3 leicht\n");
    r = runCli(dir, {"rate", example("sudoku.txt")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Rätsel #1: 1.5 leicht\n");

    // A rejected puzzle on hand has nothing to rate.
    r = runCli(dir, {"rate", list, "--nr", "2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
}

TEST_F(SheetCli, BookletOfGeneratedPuzzles) {
    const std::string book = dir.file("book.txt");
    const std::string pdf = dir.file("book.pdf");
    ASSERT_EQ(runCli(dir, {"generate", "sudoku", "--count", "12", "--seed", "7", "-o", book}).code, 0);
    const auto r = runCli(dir, {"pdf", book, "--list", "-o", pdf});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "") << "standard error is for debug lines only";
    EXPECT_EQ(pages(pdf), 2);
    const std::string first = pageText(pdf, 1);
    const std::string second = pageText(pdf, 2);
    for (int n = 1; n <= 6; ++n) EXPECT_NE(first.find("Rätsel #" + std::to_string(n) + " – "), std::string::npos) << n;
    for (int n = 7; n <= 12; ++n) EXPECT_NE(second.find("Rätsel #" + std::to_string(n) + " – "), std::string::npos) << n;
    EXPECT_EQ(first.find("Rätsel #7 "), std::string::npos);
    // Every caption carries the rating that `rate` gives the same puzzle.
    const auto rated = runCli(dir, {"rate", book, "--list"});
    std::istringstream lines(rated.out);
    for (std::string l; std::getline(lines, l);) {
        const auto colon = l.find(": ");
        const std::string caption = l.substr(0, colon) + " – " + l.substr(colon + 2);
        EXPECT_NE((first + second).find(caption), std::string::npos) << caption;
    }
    EXPECT_EQ(dir.entries(), 4U) << "a temporary file was left behind";  // .out, .err, book.txt, book.pdf
}

TEST_F(SheetCli, PagesPerKindAndSolutionsOnFurtherPages) {
    struct Case {
        const char* what;
        std::string list;
        std::vector<std::string> options;
        int pages;
        std::vector<std::pair<int, std::string>> texts;  // page, text on it
    };
    const std::string tetra = line('|', 256, "0123456789ABCDEF");
    const std::string penta = line('|', 625, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    const Case cases[] = {
        {"three 16 x 16", listOf("[Matrix=16x16]", tetra, 3), {"--list"}, 2, {{1, "Rätsel #2 –"}, {2, "Rätsel #3 –"}}},
        {"two 25 x 25", listOf("[Matrix=25x25]", penta, 2), {"--list"}, 2, {{2, "Rätsel #2 – nur mit Suche"}}},
        {"kinds apart", "[Matrix=9x9]\r\n" + kEasterMonster + "\r\n[Matrix=16x16]\r\n" + tetra + "\r\n", {"--list"}, 2,
         {{1, "Rätsel #1 – nur mit Suche"}, {2, "Rätsel #2 –"}}},
        {"solutions follow", listOf("[Matrix=9x9]", kEasterMonster, 2), {"--list", "--solutions"}, 2,
         {{1, "Rätsel #2 –"}, {2, "Lösung zu Rätsel #1"}, {2, "Lösung zu Rätsel #2"}}},
        {"one puzzle with its solution", listOf("[Matrix=9x9]", kEasterMonster, 3), {"--nr", "3", "--solutions"}, 2,
         {{1, "Rätsel #3 – nur mit Suche"}, {2, "Lösung zu Rätsel #3"}}},
        // Row 0 misses only 9, which column 8 already holds.
        {"no solution", listOf("[Matrix=9x9]", line('|', 81, "12345678" + std::string(36, '|') + "9"), 1),
         {"--solutions"}, 2, {{2, "Rätsel #1 – keine Lösung"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string in = dir.write("in.txt", c.list);
        const std::string pdf = dir.file("out.pdf");
        std::vector<std::string> args = {"pdf", in, "-o", pdf};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = runCli(dir, args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(pages(pdf), c.pages);
        for (const auto& [page, text] : c.texts) EXPECT_NE(pageText(pdf, page).find(text), std::string::npos) << text;
    }
    // The solution page shows the solution's digits: Easter Monster's first row.
    const std::string in = dir.write("in.txt", listOf("[Matrix=9x9]", kEasterMonster, 1));
    ASSERT_EQ(runCli(dir, {"pdf", in, "--solutions", "-o", dir.file("s.pdf")}).code, 0);
    std::string digits;
    for (char ch : pageText(dir.file("s.pdf"), 2))
        if (ch >= '1' && ch <= '9') digits += ch;
    EXPECT_EQ(digits.substr(0, 9 + 1).substr(1), "174385962") << digits;  // after the "1" of "#1"
}

// Reads a binary PGM (P5, 8 bit) as written by pdftoppm -gray.
struct Gray {
    int width = 0;
    int height = 0;
    std::string pixels;
    int at(int x, int y) const { return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]); }
};

Gray readPgm(const std::string& path) {
    const std::string data = TempDir::read(path);
    std::istringstream in(data);
    std::string magic;
    int maxValue = 0;
    Gray g;
    in >> magic >> g.width >> g.height >> maxValue;
    in.get();
    if (magic != "P5" || maxValue != 255) return {};
    g.pixels = data.substr(static_cast<std::size_t>(in.tellg()));
    if (g.pixels.size() < static_cast<std::size_t>(g.width * g.height)) return {};
    return g;
}

TEST_F(SheetCli, GridLinesAreDarkWhereTheLayoutPutsThem) {
    constexpr int kDpi = 72;
    const std::string pdf = dir.file("grid.pdf");
    ASSERT_EQ(runCli(dir, {"pdf", example("sudoku-list.txt"), "--list", "-o", pdf}).code, 0);
    ASSERT_EQ(shell("pdftoppm -gray -r " + std::to_string(kDpi) + " -f 1 -l 1 " + shellQuoted(pdf) + " " +
                    shellQuoted(dir.file("page")) + " && echo ok"),
              "ok\n");
    const Gray page = readPgm(dir.file("page-1.pgm"));
    ASSERT_GT(page.width, 0);
    const double scale = double(kDpi) / sheet::kPdfResolution;
    // The page in the writer's units: A4 at the PDF resolution.
    const QRectF a4(0, 0, page.width / scale, page.height / scale);
    int dark = 0;
    int light = 0;
    for (int slot = 0; slot < sheet::boardsPerPage(Kind::Sudoku); ++slot) {
        const sheet::BoardGeometry g(sheet::slotPlace(a4, Kind::Sudoku, slot).board, 9);
        const auto px = [&](double v) { return static_cast<int>(v * scale); };
        for (int k = 0; k <= 9; k += 3)
            for (int i = 0; i < 9; ++i) {
                const double along = g.lineY(i) + g.cellSize() / 2;
                // A block line darkens the pixel it crosses, vertical and horizontal alike.
                if (page.at(px(g.lineX(k)), px(along)) < 100) ++dark;
                if (page.at(px(along - g.lineY(0) + g.lineX(0)), px(g.lineY(k))) < 100) ++dark;
            }
        // Between the lines, a quarter into an empty cell, the page stays white.
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const QRectF cell = g.cellRect(x, y);
                if (page.at(px(cell.left() + cell.width() / 4), px(cell.top() + cell.height() / 4)) > 200) ++light;
            }
    }
    EXPECT_EQ(dark, 6 * 4 * 9 * 2);
    EXPECT_EQ(light, 6 * 81);
}

TEST_F(SheetCli, FailuresLoseNothing) {
    const std::string pdf = dir.write("old.pdf", "keep me");
    // An output that cannot be written: the message names it, nothing else changes.
    auto r = runCli(dir, {"pdf", example("sudoku.txt"), "-o", dir.file("missing/dir.pdf")});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("missing/dir.pdf"), std::string::npos) << r.err;
    // Usage errors and unreadable input leave an existing file as it was.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"pdf", example("sudoku.txt")},
          std::vector<std::string>{"pdf", example("sudoku-list.txt"), "--list", "--nr", "2", "-o", pdf},
          std::vector<std::string>{"pdf", dir.file("none.txt"), "-o", pdf},
          std::vector<std::string>{"rate", example("sudoku.txt"), "--solutions"}}) {
        r = runCli(dir, args);
        EXPECT_EQ(r.code, 2) << args[1];
        EXPECT_EQ(TempDir::read(pdf), "keep me");
    }
    // A file that is no puzzle at all.
    const std::string junk = dir.write("junk.txt", std::string("\0\xff\x01 no puzzle", 14));
    r = runCli(dir, {"pdf", junk, "-o", pdf});
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(TempDir::read(pdf), "keep me");
}

// The tool loads no Qt of its own: it hands `pdf` to the program beside it, and says so when
// that program is missing.
TEST_F(SheetCli, ToolWithoutItsPdfProgramSaysSoAndWritesNothing) {
    const std::string alone = dir.file("alone");
    std::filesystem::create_directory(alone);
    std::filesystem::copy_file(RASTRIX_CLI, alone + "/rastrix-cli");
    const std::string out = dir.file("out.pdf");
    const std::string err = dir.file("err.txt");
    const int status = std::system((shellQuoted(alone + "/rastrix-cli") + " pdf " + shellQuoted(example("sudoku.txt")) +
                                    " -o " + shellQuoted(out) + " 2>" + shellQuoted(err))
                                       .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(TempDir::read(err).find("rastrix-cli-pdf kann nicht gestartet werden"), std::string::npos)
        << TempDir::read(err);
    EXPECT_FALSE(std::filesystem::exists(out));
    // The other commands still work without it.
    const int show = std::system((shellQuoted(alone + "/rastrix-cli") + " show " + shellQuoted(example("sudoku.txt")) +
                                  " >/dev/null 2>&1")
                                     .c_str());
    EXPECT_EQ(WEXITSTATUS(show), 0);
}

}  // namespace
}  // namespace rastrix

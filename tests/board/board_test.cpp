/*
 * Puts boards into known states and compares cells, unit masks and counters with values worked out
 * by hand. ClrArray sets the kind and size, SetValue places a value and strikes it from the row,
 * column and block, xDoku does the same along the diagonals, and contradiction looks for dead
 * cells. Candidates are bit masks in which bit v stands for value v, counted from 0, and cells are
 * addressed column first, as Arr[x][y]. Where a call must change nothing, a copy taken beforehand
 * is compared through sameState.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "support/board_fixtures.hpp"

namespace rastrix {
namespace {

using test::boardFrom;
using test::maskOf;
using test::sameState;

// A name that ClrArray accepts and what the board must hold afterwards. lv is the highest index
// and also the highest value, one less than the edge, so full has lv + 1 low bits set: lv 8 gives
// 0x1FF.
struct KindCase {
    const char* name;
    Kind kind;
    int lv, bw, fv;
    Mask full;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of KindCase; without it a failing case would be shown as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class ClrArrayKinds : public testing::TestWithParam<KindCase> {};

TEST_P(ClrArrayKinds, ResetsToTheEmptyBoardOfTheKind) {
    const KindCase& k = GetParam();
    // Starts from the largest kind with a value placed and a flag set, so that anything the reset
    // leaves behind in the smaller square shows up below.
    Board b = boardFrom("pentadoku", std::string(625, '|'));
    b.SetValue(24, 24, 3);
    b.Diagonale = true;
    ASSERT_TRUE(b.ClrArray(k.name));
    EXPECT_EQ(b.kind(), k.kind);
    EXPECT_EQ(b.Tridoku() + b.Tetradoku() + b.Pentadoku(), 1);
    EXPECT_EQ(b.LV(), k.lv);
    EXPECT_EQ(b.BW(), k.bw);
    EXPECT_EQ(b.FV(), k.fv);
    // KV counts the empty cells, so a fresh board has the whole square: 81, 256 or 625.
    EXPECT_EQ(b.KV, (k.lv + 1) * (k.lv + 1));
    EXPECT_TRUE(b.Diagonale) << "the diagonal rule survives a reset";
    for (int i = 0; i <= k.lv; ++i) {
        EXPECT_EQ(b.ArrX[i], k.full);
        EXPECT_EQ(b.ArrY[i], k.full);
        EXPECT_EQ(b.ArrB[i], k.full);
        for (int j = 0; j <= k.lv; ++j) {
            EXPECT_EQ(b.Arr[i][j].Value, -1);
            EXPECT_EQ(b.Arr[i][j].Cand, k.full);
        }
    }
    EXPECT_FALSE(b.contradiction());
}

// Two kinds answer to two names each, and both names must give the same board.
INSTANTIATE_TEST_SUITE_P(AllNames, ClrArrayKinds,
                         testing::Values(KindCase{"sudoku", Kind::Sudoku, 8, 3, 1, 0x1FF},
                                         KindCase{"tridoku", Kind::Sudoku, 8, 3, 1, 0x1FF},
                                         KindCase{"tetradoku", Kind::Tetradoku, 15, 4, 0, 0xFFFF},
                                         KindCase{"hexadoku", Kind::Tetradoku, 15, 4, 0, 0xFFFF},
                                         KindCase{"pentadoku", Kind::Pentadoku, 24, 5, 0, 0x1FFFFFF}));

// Names match exactly: a capital, a trailing blank or a shortened form is refused. The board holds
// a value beforehand, so even a partly done reset would be seen.
TEST(ClrArray, RefusesUnknownNamesWithoutChange) {
    for (const char* name : {"Sudoku", "", "sudoku ", "SUDOKU", "hexa"}) {
        Board b = boardFrom("tetradoku", "1");
        const Board before = b;
        EXPECT_FALSE(b.ClrArray(name)) << name;
        EXPECT_TRUE(sameState(b, before)) << name;
        EXPECT_TRUE(b.Tetradoku());
    }
}

// Sudoku starts at '1', so '1' is value 0, while in Tetradoku '0' is value 0 and 'A' is 10. The
// totals follow from the letters being read in both cases: 10 digits + 2 * 6 letters = 22, and 2 *
// 25 = 50.
TEST(ValueChars, EveryKindReadsWhatItWritesInEitherCaseAndNothingElse) {
    const struct {
        Kind kind;
        const char* written;
        int bytesRead;  // the value characters, letters counted in both cases
    } cases[] = {
        {Kind::Sudoku, "123456789", 9},
        {Kind::Tetradoku, "0123456789ABCDEF", 22},
        {Kind::Pentadoku, "ABCDEFGHIJKLMNOPQRSTUVWXY", 50},
    };
    for (const auto& c : cases) {
        for (int v = 0; c.written[v] != '\0'; ++v) {
            EXPECT_EQ(valueChar(c.kind, v), c.written[v]);
            EXPECT_EQ(charValue(c.kind, c.written[v]), v);
            EXPECT_EQ(charValue(c.kind, static_cast<char>(std::tolower(c.written[v]))), v);
        }
        int read = 0;
        // Goes through all 256 bytes, including those that are negative where char is signed.
        // Value 0 has to count as read too, or each total would be one short.
        for (int byte = 0; byte < 256; ++byte) read += charValue(c.kind, static_cast<char>(byte)) ? 1 : 0;
        EXPECT_EQ(read, c.bytesRead) << c.written;
    }
}

TEST(BInv, HasEveryBitButOne) {
    for (int v = 0; v < 25; ++v) EXPECT_EQ(~BInv[v], bitOf(v));
}

// A value in the centre cell touches 8 cells in its row, 8 in its column and 4 more in its block,
// which makes the 20 counted in lost.
TEST(SetValue, PropagatesToRowColumnAndBlock) {
    Board b;
    b.SetValue(4, 4, 6);
    EXPECT_EQ(b.KV, 80);
    EXPECT_TRUE(b.ValueChanged);
    EXPECT_EQ(b.Arr[4][4].Value, 6);
    EXPECT_EQ(b.Arr[4][4].Cand, 0u);
    int lost = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            if (x == 4 && y == 4) continue;
            const bool shares = x == 4 || y == 4 || (x / 3 == 1 && y / 3 == 1);
            EXPECT_EQ(holds(b.Arr[x][y].Cand, 6), !shares) << x << "," << y;
            lost += shares;
        }
    EXPECT_EQ(lost, 20);
    // The unit masks hold the values a unit still misses. Cell (4,4) lies in column 4, row 4 and
    // block 1 + 3 * 1 = 4, so these three lose bit 6 and block 0 keeps all nine.
    EXPECT_EQ(b.ArrX[4], 0x1FFu & BInv[6]);
    EXPECT_EQ(b.ArrY[4], 0x1FFu & BInv[6]);
    EXPECT_EQ(b.ArrB[4], 0x1FFu & BInv[6]);
    EXPECT_EQ(b.ArrB[0], 0x1FFu);
}

TEST(SetValue, LargerKindsReachTheFarCells) {
    Board t;
    t.ClrArray("tetradoku");
    t.SetValue(15, 15, 9);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FALSE(holds(t.Arr[15][i].Cand, 9));
        EXPECT_FALSE(holds(t.Arr[i][15].Cand, 9));
        // i % 4 and i / 4 walk the 16 cells of the last block, columns and rows 12 to 15.
        EXPECT_FALSE(holds(t.Arr[12 + i % 4][12 + i / 4].Cand, 9));
    }
    EXPECT_EQ(t.ArrB[15], 0xFFFFu & BInv[9]);

    Board p;
    p.ClrArray("pentadoku");
    // Column 24, row 0 lies in block 24 / 5 = 4. Cell (20,4) shares that block, (0,0) the row and
    // (24,24) the column; (19,4) is just left of the block and keeps the value.
    p.SetValue(24, 0, 0);
    EXPECT_EQ(p.ArrB[4], 0x1FFFFFFu & BInv[0]);
    EXPECT_FALSE(holds(p.Arr[20][4].Cand, 0));
    EXPECT_FALSE(holds(p.Arr[0][0].Cand, 0));
    EXPECT_FALSE(holds(p.Arr[24][24].Cand, 0));
    EXPECT_TRUE(holds(p.Arr[19][4].Cand, 0));
}

TEST(SetValue, RefusedPlacementsChangeNothing) {
    struct Case {
        const char* what;
        int x, y, z;
    };
    const Case cases[] = {
        {"same value again in the row", 5, 0, 2},
        {"into a filled cell", 0, 0, 7},
        {"column beyond LV", 9, 0, 1},
        {"row beyond LV", 0, 9, 1},
        {"value beyond LV", 3, 3, 9},
        {"negative column", -1, 3, 1},
        {"negative value", 3, 3, -1},
        {"far outside", 1000, 1000, 64},
    };
    for (const Case& c : cases) {
        Board b;
        b.SetValue(0, 0, 2);
        // The first placement has set the flag; it is cleared so that a refused call which sets it
        // would differ from the copy.
        b.ValueChanged = false;
        const Board before = b;
        b.SetValue(c.x, c.y, c.z);
        EXPECT_TRUE(sameState(b, before)) << c.what;
    }
}

// SetValue does not go on to fill cells that are left with one candidate. Eight givens leave 81 -
// 8 = 73 empty cells, among them (8,0) with value 8 alone.
TEST(SetValue, LeavesASingleCandidateCellEmpty) {
    Board b = boardFrom("sudoku", "12345678.");
    EXPECT_EQ(b.Arr[8][0].Cand, maskOf({8}));
    EXPECT_EQ(b.Arr[8][0].Value, -1);
    EXPECT_EQ(b.KV, 73);
}

// Cell (5,5) shares only the main diagonal with (0,0). Even with the rule switched on it keeps the
// candidate until xDoku runs.
TEST(SetValue, IgnoresTheDiagonals) {
    Board b;
    b.Diagonale = true;
    b.SetValue(0, 0, 4);
    EXPECT_TRUE(holds(b.Arr[5][5].Cand, 4));
}

// A filled cell has an empty candidate mask as well, so the check must also look at Value;
// otherwise every solved board would count as contradictory.
TEST(Contradiction, FindsOnlyEmptyCellsWithoutCandidates) {
    Board full = boardFrom("sudoku", test::patternGrid("sudoku"));
    EXPECT_EQ(full.KV, 0);
    EXPECT_FALSE(full.contradiction());

    for (auto [x, y] : {std::pair{0, 0}, {8, 8}, {3, 7}}) {
        Board b;
        b.Arr[x][y].Cand = 0;
        EXPECT_TRUE(b.contradiction()) << x << "," << y;
    }

    // Row 0 still misses value 0 but no cell can take it, while every cell keeps a candidate.
    Board hidden;
    for (int x = 0; x < 9; ++x) hidden.Arr[x][0].Cand &= BInv[0];
    EXPECT_FALSE(hidden.contradiction());
}

// The 25 x 25 reset comes first and the cell is emptied after the board has shrunk, so a scan
// running past LV would meet a cell without candidates.
TEST(Contradiction, LooksOnlyAtTheActiveSquare) {
    Board b;
    b.ClrArray("pentadoku");
    b.ClrArray("sudoku");
    b.Arr[20][20].Cand = 0;  // outside the 9 x 9 square
    EXPECT_FALSE(b.contradiction());
}

// Values 0 and 4 stand on the main diagonal and 2 on the anti-diagonal. The loop leaves out the
// corners, and (4,4), being on both diagonals, must lose all three values.
TEST(XDoku, NarrowsBothDiagonalsOnly) {
    Board b;
    b.SetValue(0, 0, 0);
    b.SetValue(8, 8, 4);
    b.SetValue(8, 0, 2);
    b.ValueChanged = false;
    const Board before = b;
    b.xDoku();
    for (int a = 1; a < 8; ++a) {
        EXPECT_FALSE(holds(b.Arr[a][a].Cand, 0)) << a;
        EXPECT_FALSE(holds(b.Arr[a][a].Cand, 4)) << a;
        EXPECT_FALSE(holds(b.Arr[a][8 - a].Cand, 2)) << a;
    }
    EXPECT_TRUE(holds(b.Arr[1][7].Cand, 0)) << "anti-diagonal keeps the main diagonal's values";
    EXPECT_EQ(b.Arr[4][4].Cand & maskOf({0, 2, 4}), 0u) << "the centre lies on both";
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (x != y && x + y != 8) {
                EXPECT_EQ(b.Arr[x][y].Cand, before.Arr[x][y].Cand);
            }
    // xDoku only narrows candidates: it places nothing, so the count of empty cells and the change
    // flag stay as they were.
    EXPECT_EQ(b.Arr[0][0].Value, 0);
    EXPECT_EQ(b.KV, before.KV);
    EXPECT_FALSE(b.ValueChanged);

    const Board once = b;
    b.xDoku();
    EXPECT_TRUE(sameState(b, once)) << "a second run changes nothing";
}

// With an even edge the diagonals share no cell. Of the four middle cells (7,7) and (8,8) lie on
// the main diagonal, (7,8) and (8,7) on the other, since 7 + 8 = 15.
TEST(XDoku, SixteenHasNoCentre) {
    Board b;
    b.ClrArray("tetradoku");
    b.SetValue(0, 0, 1);
    b.SetValue(0, 15, 2);
    b.xDoku();
    EXPECT_FALSE(holds(b.Arr[7][7].Cand, 1));
    EXPECT_TRUE(holds(b.Arr[7][7].Cand, 2));
    EXPECT_FALSE(holds(b.Arr[7][8].Cand, 2));
    EXPECT_TRUE(holds(b.Arr[7][8].Cand, 1));
    EXPECT_FALSE(holds(b.Arr[8][7].Cand, 2));
    EXPECT_FALSE(holds(b.Arr[8][8].Cand, 1));
}

}  // namespace
}  // namespace rastrix

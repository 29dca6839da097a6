#include <gtest/gtest.h>

#include "support/board_fixtures.hpp"
#include "solver/techniques.hpp"

namespace rastrix {
namespace {

using test::boardFrom;
using test::maskOf;
using test::setCandidates;

TEST(RowColPass, DoesNothingOnAFullBoard) {
    Board b = boardFrom("sudoku", test::patternGrid("sudoku"));
    const Board before = b;
    rowColPass(b);
    EXPECT_TRUE(test::sameState(b, before));
}

TEST(RowColPass, NakedSingleBeforeTheScanStopsCounting) {
    // Row 0: v = 3 is a candidate of (2, 0) with other values and of (6, 0) alone.
    Board b;
    for (int x = 0; x < 9; ++x) b.Arr[x][0].Cand &= BInv[3];
    setCandidates(b, 2, 0, {3, 5, 7});
    setCandidates(b, 6, 0, {3});
    rowColPass(b);
    EXPECT_EQ(b.Arr[6][0].Value, 3);
    EXPECT_EQ(b.Arr[2][0].Value, -1);
    EXPECT_EQ(b.Arr[2][0].Cand, maskOf({5, 7}));
}

TEST(RowColPass, HiddenSingleGoesToItsOnlyCell) {
    Board b;
    for (int x = 0; x < 9; ++x) b.Arr[x][4].Cand &= BInv[7];
    setCandidates(b, 5, 4, {1, 2, 7});
    rowColPass(b);
    EXPECT_EQ(b.Arr[5][4].Value, 7);
    EXPECT_EQ(b.KV, 80);
    EXPECT_TRUE(b.ValueChanged);
}

TEST(RowColPass, ColumnAFollowsRowAInTheSamePass) {
    // Row 0 places 4 at (0, 0) as a hidden single; that leaves (0, 5) the only cell of
    // column 0 for value 6, which the column scan right after the row places.
    Board b;
    for (int i = 1; i < 9; ++i) {
        b.Arr[i][0].Cand &= BInv[4];
        b.Arr[0][i].Cand &= BInv[6];
    }
    b.Arr[0][0].Cand = maskOf({4, 6});
    b.Arr[0][5].Cand |= bitOf(6);
    rowColPass(b);
    EXPECT_EQ(b.Arr[0][0].Value, 4);
    EXPECT_EQ(b.Arr[0][5].Value, 6);
}

TEST(TwinPass, PairRemovesItsValuesFromTheRestOfTheUnit) {
    // Row 0 undecided: {1,2}, {1,2}, {1,2,5}, {2,7}; the rest filled. Both orders of the triple.
    for (bool tripleFirst : {false, true}) {
        Board b = boardFrom("sudoku", "....34689");
        const int pairA = tripleFirst ? 1 : 0, pairB = tripleFirst ? 2 : 1, triple = tripleFirst ? 0 : 2;
        setCandidates(b, pairA, 0, {0, 1});
        setCandidates(b, pairB, 0, {0, 1});
        setCandidates(b, triple, 0, {0, 1, 4});
        setCandidates(b, 3, 0, {1, 6});
        twinPass(b);
        EXPECT_EQ(b.Arr[triple][0].Cand, maskOf({4})) << tripleFirst;
        EXPECT_EQ(b.Arr[3][0].Cand, maskOf({6})) << tripleFirst;
        EXPECT_EQ(b.KV, 81 - 5);
        EXPECT_FALSE(b.ValueChanged);
    }
}

TEST(TwinPass, UnitsWithFewCellsOrSinglesAreLeftAlone) {
    Board b = boardFrom("sudoku", ".......89");
    setCandidates(b, 0, 0, {2, 3});
    setCandidates(b, 1, 0, {2, 3});
    setCandidates(b, 2, 0, {2});  // a single: not collected, keeps {2}
    for (int x = 3; x < 7; ++x) b.Arr[x][0].Cand = maskOf({4, 5, 6, 7});
    twinPass(b);
    EXPECT_EQ(b.Arr[2][0].Cand, maskOf({2}));
    EXPECT_EQ(b.Arr[3][0].Cand, maskOf({4, 5, 6, 7}));
}

struct TwinCase {
    const char* what;
    std::vector<Mask> row;  // candidates of x = 0, 1, ...; the rest of row 0 is filled
    std::vector<Mask> expected;
};

void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.what; }

class TwinRows : public testing::TestWithParam<TwinCase> {};

TEST_P(TwinRows, NarrowAsExpected) {
    const TwinCase& c = GetParam();
    std::string line(9, '.');
    for (std::size_t x = c.row.size(); x < 9; ++x) line[x] = static_cast<char>('1' + x);
    Board b = boardFrom("sudoku", line);
    for (std::size_t x = 0; x < c.row.size(); ++x) b.Arr[x][0].Cand = c.row[x];
    // Keep the blocks and columns quiet: no other undecided cell shares a set.
    twinPass(b);
    for (std::size_t x = 0; x < c.expected.size(); ++x)
        EXPECT_EQ(b.Arr[x][0].Cand, c.expected[x]) << c.what << " x=" << x;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwinRows,
    testing::Values(
        TwinCase{"triple of identical sets", {maskOf({0, 1, 2}), maskOf({0, 1, 2}), maskOf({0, 1, 2}), maskOf({0, 3})},
                 {maskOf({0, 1, 2}), maskOf({0, 1, 2}), maskOf({0, 1, 2}), maskOf({3})}},
        TwinCase{"two triples only", {maskOf({0, 1, 2}), maskOf({0, 1, 2}), maskOf({0, 3})},
                 {maskOf({0, 1, 2}), maskOf({0, 1, 2}), maskOf({0, 3})}},
        TwinCase{"three identical pairs", {maskOf({0, 1}), maskOf({0, 1}), maskOf({0, 1})},
                 {maskOf({0, 1}), maskOf({0, 1}), 0}},
        TwinCase{"four identical triples",
                 {maskOf({0, 1, 2}), maskOf({0, 1, 2}), maskOf({0, 1, 2}), maskOf({0, 1, 2})},
                 {maskOf({0, 1, 2}), maskOf({0, 1, 2}), maskOf({0, 1, 2}), 0}}));

TEST(BlockPass, PointingAlongAColumn) {
    Board b;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) b.Arr[x][y].Cand &= BInv[5];
    setCandidates(b, 1, 0, {5, 6});
    setCandidates(b, 1, 2, {5, 7});
    blockPass(b);
    for (int y = 3; y < 9; ++y) EXPECT_FALSE(holds(b.Arr[1][y].Cand, 5)) << y;
    EXPECT_TRUE(holds(b.Arr[0][3].Cand, 5));
    EXPECT_EQ(b.KV, 81);
    EXPECT_FALSE(b.ValueChanged);
}

TEST(BlockPass, PointingAlongARow) {
    Board b;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) b.Arr[x][y].Cand &= BInv[5];
    setCandidates(b, 0, 1, {5, 6});
    setCandidates(b, 2, 1, {5, 7});
    blockPass(b);
    for (int x = 3; x < 9; ++x) EXPECT_FALSE(holds(b.Arr[x][1].Cand, 5)) << x;
    EXPECT_TRUE(holds(b.Arr[3][0].Cand, 5));
}

TEST(BlockPass, HiddenAndNakedSingles) {
    Board hidden;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) hidden.Arr[x][y].Cand &= BInv[5];
    setCandidates(hidden, 2, 2, {1, 5, 8});
    blockPass(hidden);
    EXPECT_EQ(hidden.Arr[2][2].Value, 5);

    // (0, 0) holds {v, w} and is scanned first, (2, 2) is exactly {v}: (2, 2) gets v and no
    // pointing follows.
    Board naked;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) naked.Arr[x][y].Cand &= BInv[5];
    setCandidates(naked, 0, 0, {5, 6});
    setCandidates(naked, 2, 2, {5});
    blockPass(naked);
    EXPECT_EQ(naked.Arr[2][2].Value, 5);
    EXPECT_EQ(naked.Arr[0][0].Value, 6) << "left with {6}, it is placed at value 6's turn";
}

TEST(BlockPass, SkipsValuesNoLongerMissing) {
    // Row 1 no longer misses 5: its cells are not scanned, so block 0's only holder is (1, 0)
    // in row 0 and column 1 -> hidden single, although (0, 1) still lists 5.
    Board b;
    b.SetValue(5, 1, 5);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) b.Arr[x][y].Cand &= BInv[5];
    setCandidates(b, 1, 0, {5, 8});
    setCandidates(b, 0, 1, {5, 8});  // stale candidate in a row that holds 5 already
    blockPass(b);
    EXPECT_EQ(b.Arr[1][0].Value, 5);
}

}  // namespace
}  // namespace rastrix

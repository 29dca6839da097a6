/*
 * Checks the steps that make a varied puzzle template: seeding a board with random values, mapping
 * a full board to a template by one of six symmetries, swapping lines inside their bands, clearing
 * cells, and placing the result on a board. Steps are tested one at a time or in short chains,
 * with a shuffled valid grid standing in for a solved board. Random draws come from fixed seeds,
 * so a failure can be repeated. Boards and templates are both indexed column first, with values
 * from 0 to LV.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/board_fixtures.hpp"
#include "generator/generator_random.hpp"
#include "generator/template_grid.hpp"
#include "support/random_boards.hpp"

namespace rastrix {
namespace {

// Block edges 3, 4 and 5 give boards of 9, 16 and 25 cells a side, so LV is 8, 15 and 24.
constexpr int kEdges[] = {3, 4, 5};

// A full valid grid of block edge bw on a board.
Board fullBoard(int bw, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    const std::vector<int> grid = test::shuffledGrid(bw, rng);
    Board b;
    b.ClrArray(test::kindNameOfEdge(bw));
    const int n = b.size();
    // The grid is stored row after row while the board takes the column first: with n = 9, the
    // cell x = 2, y = 1 comes from index 11.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) b.SetValue(x, y, grid[static_cast<std::size_t>(y * n + x)]);
    return b;
}

// Every row, column and block of the template holds every value once.
::testing::AssertionResult everyUnitComplete(const TemplateGrid& g) {
    const int n = g.LV + 1;
    for (int u = 0; u < n; ++u) {
        std::set<int> row, column, block;
        for (int i = 0; i < n; ++i) {
            row.insert(g.cell[i][u]);
            column.insert(g.cell[u][i]);
            // u selects the block and i the cell inside it. With BW 3, u = 5 and i = 7 this reads
            // x = 6 + 1 = 7 and y = 3 + 2 = 5.
            block.insert(g.cell[(u % g.BW) * g.BW + i % g.BW][(u / g.BW) * g.BW + i / g.BW]);
        }
        // n distinct integers whose smallest is 0 and largest is LV must be exactly 0 to LV: a
        // duplicate shrinks the set, and a value out of range shows at one of its ends.
        for (const auto* unit : {&row, &column, &block})
            if (unit->size() != static_cast<std::size_t>(n) || *unit->begin() != 0 || *unit->rbegin() != g.LV)
                return ::testing::AssertionFailure() << "unit " << u << " incomplete";
    }
    return ::testing::AssertionSuccess();
}

TEST(GeneratorRandom, RepeatsForASeedAndCoversTheRange) {
    GeneratorRandom a(42), b(42), c(43);
    bool differs = false;
    for (int n : {1, 3, 8, 15, 24}) {
        std::set<int> seen;
        for (int k = 0; k < 2000; ++k) {
            const int v = a.below(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            EXPECT_EQ(v, b.below(n));
            // The compound assignment doesn't short-circuit, so c draws in every round and stays
            // in step with a even once a difference is found. The range n = 1 can't add a
            // difference, as 0 is its only value.
            differs |= v != c.below(n);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));
    }
    EXPECT_TRUE(differs);
}

TEST(Seeding, NeverTouchesTheLastColumnRowOrValue) {
    for (int bw : kEdges)
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            GeneratorRandom random(seed);
            Board b;
            seedRandomValues(b, test::kindOfEdge(bw), random);
            // LV is read only after seeding, since that call is what gives the default board its
            // kind and size.
            const int LV = b.LV();
            ASSERT_EQ(LV, bw * bw - 1);
            int placed = 0;
            for (int x = 0; x <= LV; ++x)
                for (int y = 0; y <= LV; ++y) {
                    if (!b.isFilled(x, y)) continue;
                    ++placed;
                    EXPECT_LT(x, LV);
                    EXPECT_LT(y, LV);
                    EXPECT_LT(b.Arr[x][y].Value, LV);
                }
            EXPECT_GT(placed, LV) << "bw " << bw << " seed " << seed;
            // KV counts the open cells: 20 values placed on a 9 x 9 board leave 61.
            EXPECT_EQ(b.KV, (LV + 1) * (LV + 1) - placed);
        }
}

TEST(Seeding, ResetsTheBoardFirst) {
    GeneratorRandom random(7);
    Board b;
    // The last cell is one that seeding itself never fills, so a value found there afterwards
    // could only be left over from before.
    b.SetValue(8, 8, 8);
    seedRandomValues(b, Kind::Sudoku, random);
    EXPECT_FALSE(b.isFilled(8, 8));
}

// Four distinct values in the corners show where each symmetry moves them.
TEST(Symmetry, CornersMoveAsTheSixMappingsSay) {
    enum Corner { TL, TR, BL, BR };
    struct Case {
        int K;
        Corner to[4];  // where TL, TR, BL, BR end up
    };
    const Case cases[] = {
        {0, {TL, TR, BL, BR}},  // unchanged
        {1, {TL, BL, TR, BR}},  // reflection in the main diagonal
        {2, {TR, TL, BR, BL}},  // mirror left to right
        {3, {BL, BR, TL, TR}},  // mirror top to bottom
        {4, {TR, BR, TL, BL}},  // quarter turn clockwise
        {5, {BL, TL, BR, TR}},  // quarter turn counter-clockwise
    };
    for (int bw : kEdges) {
        Board b;
        b.ClrArray(test::kindNameOfEdge(bw));
        const int LV = b.LV();
        // The order must match the Corner enum, because an enum value is used as an index here.
        // For K = 4 the value 1 starts at TR, to[1] is BR, and so it is expected at (LV, LV).
        const int corners[4][2] = {{0, 0}, {LV, 0}, {0, LV}, {LV, LV}};
        for (int c = 0; c < 4; ++c) b.SetValue(corners[c][0], corners[c][1], c);
        for (const Case& k : cases) {
            const TemplateGrid g = mappedTemplate(b, k.K);
            for (int c = 0; c < 4; ++c) {
                const auto [x, y] = corners[k.to[c]];
                EXPECT_EQ(g.cell[x][y], c) << "K=" << k.K << " corner " << c << " bw " << bw;
            }
            EXPECT_EQ(g.LV, LV);
            EXPECT_EQ(g.BW, bw);
        }
    }
}

TEST(Symmetry, KeepsEveryCellAndLeavesUnusedStorageClear) {
    const Board b = fullBoard(3, 5);
    for (int K = 0; K < 6; ++K) {
        const TemplateGrid g = mappedTemplate(b, K);
        EXPECT_TRUE(everyUnitComplete(g)) << "K=" << K;
        // Runs over the whole storage, not just the 9 x 9 part in use, so that cells beyond the
        // edge can't pass for givens.
        for (int x = 0; x <= MaxVal; ++x)
            for (int y = 0; y <= MaxVal; ++y) {
                if (x > 8 || y > 8) {
                    ASSERT_FALSE(g.isGiven(x, y));
                }
            }
    }
    const TemplateGrid same = mappedTemplate(b, 0);
    for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 8; ++y) EXPECT_EQ(same.cell[x][y], b.Arr[x][y].Value);
}

TEST(LineSwaps, ExchangeWholeLines) {
    TemplateGrid g;
    for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 8; ++y) g.cell[x][y] = 100 * x + y;
    swapColumns(g, 0, 2);
    swapRows(g, 4, 5);
    for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 8; ++y) {
            // Looks up where the content should have come from: cell (0, 4) must now hold 205,
            // from column 2 and row 5.
            const int fromX = x == 0 ? 2 : x == 2 ? 0 : x;
            const int fromY = y == 4 ? 5 : y == 5 ? 4 : y;
            EXPECT_EQ(g.cell[x][y], 100 * fromX + fromY) << x << "," << y;
        }
}

// Cells tagged with their origin: after the swaps every column (row) is one whole column (row)
// of the same band, and the swaps are a permutation.
TEST(LineSwaps, WithinBandsMoveWholeLinesInsideTheirBand) {
    for (int bw : kEdges)
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            TemplateGrid g;
            g.BW = bw;
            g.LV = bw * bw - 1;
            // Row numbers stay below 100, so division and remainder recover the origin: 1307 is
            // column 13, row 7.
            for (int x = 0; x <= g.LV; ++x)
                for (int y = 0; y <= g.LV; ++y) g.cell[x][y] = 100 * x + y;
            GeneratorRandom random(seed);
            swapWithinBands(g, random);
            std::set<int> columns, rows;
            for (int x = 0; x <= g.LV; ++x)
                for (int y = 0; y <= g.LV; ++y) {
                    const int fromX = g.cell[x][y] / 100;
                    const int fromY = g.cell[x][y] % 100;
                    // Integer division by bw gives the band: with bw 4, columns 4 to 7 form band
                    // 1, and a line from there must still lie there.
                    EXPECT_EQ(fromX / bw, x / bw);
                    EXPECT_EQ(fromY / bw, y / bw);
                    EXPECT_EQ(fromX, g.cell[x][0] / 100);
                    EXPECT_EQ(fromY, g.cell[0][y] % 100);
                    columns.insert(fromX);
                    rows.insert(fromY);
                }
            // With whole lines already established, a full count of distinct origins means that
            // none was lost or doubled.
            EXPECT_EQ(columns.size(), static_cast<std::size_t>(g.LV + 1));
            EXPECT_EQ(rows.size(), static_cast<std::size_t>(g.LV + 1));
        }
}

TEST(Variation, SymmetryAndSwapsKeepAValidGrid) {
    for (int bw : kEdges)
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            const Board b = fullBoard(bw, seed);
            GeneratorRandom random(seed);
            // Seeds 1 to 6 give K = 1 to 5 and then 0, so each mapping is tried once for each
            // edge.
            TemplateGrid g = mappedTemplate(b, static_cast<int>(seed % 6));
            swapWithinBands(g, random);
            EXPECT_TRUE(everyUnitComplete(g)) << "bw " << bw << " seed " << seed;
        }
}

TEST(Blanks, AtMostTwiceLVAndNeverInTheLastColumnOrRow) {
    for (int bw : kEdges)
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            const Board b = fullBoard(bw, seed);
            // Mapping 0 leaves cells in place, which lets the remaining givens be compared with
            // the board at the same coordinates.
            TemplateGrid g = mappedTemplate(b, 0);
            GeneratorRandom random(seed);
            clearRandomCells(g, random);
            int cleared = 0;
            for (int x = 0; x <= g.LV; ++x)
                for (int y = 0; y <= g.LV; ++y) {
                    if (g.isGiven(x, y)) {
                        EXPECT_EQ(g.cell[x][y], b.Arr[x][y].Value);
                        continue;
                    }
                    ++cleared;
                    EXPECT_EQ(g.cell[x][y], kClearedCell);
                    EXPECT_LT(x, g.LV);
                    EXPECT_LT(y, g.LV);
                }
            EXPECT_GE(cleared, 1);
            EXPECT_LE(cleared, 2 * g.LV);
        }
}

TEST(PlaceTemplate, ResetsForTheKindAndPlacesTheGivens) {
    const Board full = fullBoard(4, 3);
    TemplateGrid g = mappedTemplate(full, 0);
    g.cell[0][0] = kClearedCell;
    // A cell marked -1 must be left open just like one holding kClearedCell, hence the two open
    // cells expected below.
    g.cell[15][15] = -1;
    Board b;
    // Filled beforehand at a cell the template leaves open, so it stays filled if placing skips
    // the reset.
    b.SetValue(0, 0, 0);
    placeTemplate(b, Kind::Tetradoku, g);
    EXPECT_TRUE(b.Tetradoku());
    EXPECT_EQ(b.KV, 2);
    EXPECT_FALSE(b.isFilled(0, 0));
    EXPECT_FALSE(b.isFilled(15, 15));
    EXPECT_EQ(b.Arr[7][9].Value, full.Arr[7][9].Value);
    // The other 15 cells of row 0 are given, so only the removed value remains possible. The
    // second open cell shares no row, column or block with this one and adds no candidate.
    EXPECT_EQ(b.Arr[0][0].Cand, bitOf(full.Arr[0][0].Value));
}

}  // namespace
}  // namespace rastrix

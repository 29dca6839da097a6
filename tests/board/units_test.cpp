/*
 * Compares the precomputed units and peers of each kind with the plain rules of the puzzle. Cells
 * are numbered row by row, c = y * n + x, and units run through the 2n rows and columns, then the
 * n blocks, then the two diagonals. The same block arithmetic is checked in three places that must
 * agree: the unit lists, the helpers used on coordinates, and the compile-time geometry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/units.hpp"

namespace rastrix {
namespace {

// Peers computed from the definition: same row, column or block, or, with the rule, both on the
// same main diagonal.
bool seesByDefinition(int a, int b, int n, int bw, bool diagonal) {
    // Column and row of a cell number: with n = 9, cell 80 is column 8, row 8.
    const int ax = a % n, ay = a / n, bx = b % n, by = b / n;
    if (a == b) return false;
    if (ax == bx || ay == by || (ax / bw == bx / bw && ay / bw == by / bw)) return true;
    if (!diagonal) return false;
    // On the anti-diagonal x + y = n - 1. Both cells have to lie on the same diagonal; one on each
    // does not make them peers.
    return (ax == ay && bx == by) || (ax == n - 1 - ay && bx == n - 1 - by);
}

TEST(KindUnits, PeersAndUnitsMatchTheRulesForEveryKind) {
    for (const KindFacts& k : kKinds) {
        const KindUnits& units = KindUnits::of(k.kind);
        const int n = k.edge;
        ASSERT_EQ(units.edge(), n);
        ASSERT_EQ(units.blockEdge(), k.blockEdge);
        for (bool diagonal : {false, true}) {
            // Every unit holds each cell at most once and n cells in all.
            for (int u = 0; u < units.unitCount(diagonal); ++u) {
                const auto cells = units.cells(u);
                EXPECT_EQ(std::set<int>(cells.begin(), cells.end()).size(), static_cast<std::size_t>(n)) << k.name << " unit " << u;
            }
            for (int a = 0; a < n * n; ++a) {
                const auto peers = units.peers(a, diagonal);
                const std::set<int> peerSet(peers.begin(), peers.end());
                // Equal sizes mean the peer list names no cell twice, although a cell may share
                // both a row and a block with another.
                EXPECT_EQ(peerSet.size(), peers.size()) << k.name << " cell " << a;
                // Goes through all pairs, so both a missing and a surplus peer are found. ASSERT
                // stops at the first mismatch instead of flooding the output.
                for (int b = 0; b < n * n; ++b)
                    ASSERT_EQ(peerSet.count(b) == 1, seesByDefinition(a, b, n, k.blockEdge, diagonal))
                        << k.name << " cells " << a << ", " << b << (diagonal ? " with" : " without") << " the rule";
                for (int u : units.unitsOf(a, diagonal)) {
                    const auto cells = units.cells(u);
                    EXPECT_NE(std::find(cells.begin(), cells.end(), a), cells.end()) << k.name << " cell " << a << " unit " << u;
                }
            }
        }
        // The numbering in figures for n = 9: blocks are 18 to 26, the diagonals 27 and 28. Unit
        // 19 is block 1, and the last cell, 80, lies in unit 26.
        EXPECT_EQ(units.type(3 * n), UnitType::Diagonal);
        EXPECT_EQ(units.type(3 * n + 1), UnitType::AntiDiagonal);
        EXPECT_EQ(units.type(2 * n + 1), UnitType::Block);
        EXPECT_EQ(units.numberInType(2 * n + 1), 1);
        EXPECT_EQ(units.blockUnit(n * n - 1), 3 * n - 1);
        EXPECT_EQ(units.type(units.diagonalUnit()), UnitType::Diagonal);
        EXPECT_EQ(units.type(units.antiDiagonalUnit()), UnitType::AntiDiagonal);
        // The block arithmetic that the passes use on the board agrees with the unit lists.
        for (int c = 0; c < n * n; ++c) {
            const int x = c % n, y = c / n;
            ASSERT_EQ(2 * n + blockAt(x, y, k.blockEdge), units.blockUnit(c)) << k.name << " cell " << c;
            const auto block = units.cells(units.blockUnit(c));
            // The first cell of a block's list must be its top left one. For cell 80 of a Sudoku
            // that is cell 60, column 6 and row 6.
            EXPECT_EQ(block.front() % n, blockStart(x, k.blockEdge)) << k.name << " cell " << c;
            EXPECT_EQ(block.front() / n, blockStart(y, k.blockEdge)) << k.name << " cell " << c;
        }
        EXPECT_EQ(kindOfEdge(n), k.kind);
    }
    // An edge that belongs to no kind gives an empty result, not a nearby kind.
    EXPECT_EQ(kindOfEdge(10), std::nullopt);
}

TEST(UnitGeometry, CompileTimeBlocksMatchTheUnitLists) {
    // BW is deduced from the argument, so each call below checks the geometry of another block
    // edge at compile-time size.
    const auto check = []<int BW>(const UnitGeometry<BW>& g) {
        using G = UnitGeometry<BW>;
        for (int b = 0; b < G::N; ++b)
            for (int k = 0; k < G::N; ++k) {
                // blockCell and blockOf must be inverse to each other, and the order of cells
                // within a block must match the unit list as well.
                const int c = G::blockCell(b, k);
                EXPECT_EQ(at(at(g.unit, 2 * G::N + b), k), c) << "edge " << BW << " block " << b;
                EXPECT_EQ(G::blockOf(c), b) << "edge " << BW << " cell " << c;
            }
    };
    check(UnitGeometry<3>::get());
    check(UnitGeometry<4>::get());
    check(UnitGeometry<5>::get());
}

}  // namespace
}  // namespace rastrix

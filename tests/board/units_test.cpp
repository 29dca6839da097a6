#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/units.hpp"

namespace rastrix {
namespace {

// Peers computed from the definition: same row, column or block, or, with the rule, both on the
// same main diagonal.
bool seesByDefinition(int a, int b, int n, int bw, bool diagonal) {
    const int ax = a % n, ay = a / n, bx = b % n, by = b / n;
    if (a == b) return false;
    if (ax == bx || ay == by || (ax / bw == bx / bw && ay / bw == by / bw)) return true;
    if (!diagonal) return false;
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
                EXPECT_EQ(peerSet.size(), peers.size()) << k.name << " cell " << a;
                for (int b = 0; b < n * n; ++b)
                    ASSERT_EQ(peerSet.count(b) == 1, seesByDefinition(a, b, n, k.blockEdge, diagonal))
                        << k.name << " cells " << a << ", " << b << (diagonal ? " with" : " without") << " the rule";
                for (int u : units.unitsOf(a, diagonal)) {
                    const auto cells = units.cells(u);
                    EXPECT_NE(std::find(cells.begin(), cells.end(), a), cells.end()) << k.name << " cell " << a << " unit " << u;
                }
            }
        }
        EXPECT_EQ(units.type(3 * n), UnitType::Diagonal);
        EXPECT_EQ(units.type(3 * n + 1), UnitType::AntiDiagonal);
        EXPECT_EQ(units.type(2 * n + 1), UnitType::Block);
        EXPECT_EQ(units.numberInType(2 * n + 1), 1);
        EXPECT_EQ(units.blockUnit(n * n - 1), 3 * n - 1);
    }
}

}  // namespace
}  // namespace rastrix

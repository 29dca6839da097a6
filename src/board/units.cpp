/*
 * Copies the compile-time tables of a block edge into flat vectors, so that code knowing the kind
 * only at run time can read them. The accessors return spans into these vectors, found by a fixed
 * stride per unit or cell. The tables are built once per kind and shared by all callers.
 */
#include "board/units.hpp"

namespace rastrix {

template <int BW>
KindUnits::KindUnits(const UnitGeometry<BW>& g)
    : edge_(BW * BW), blockEdge_(BW), plainPeers_(UnitGeometry<BW>::PlainPeers), maxPeers_(UnitGeometry<BW>::MaxPeers) {
    // The tables are appended whole, unused slots included, because the accessors rely on equal
    // strides.
    for (const auto& unit : g.unit) unitCells_.insert(unitCells_.end(), unit.begin(), unit.end());
    for (const auto& peers : g.peers) peers_.insert(peers_.end(), peers.begin(), peers.end());
    diagonalPeers_.assign(g.diagonalPeers.begin(), g.diagonalPeers.end());
    for (const auto& units : g.units) cellUnits_.insert(cellUnits_.end(), units.begin(), units.end());
    diagonalUnits_.assign(g.diagonalUnits.begin(), g.diagonalUnits.end());
}

const KindUnits& KindUnits::of(Kind kind) {
    // Function-local statics are initialized once, even with concurrent first calls, and live
    // until program exit, so the spans stay valid.
    static const KindUnits sudoku(UnitGeometry<3>::get());
    static const KindUnits tetradoku(UnitGeometry<4>::get());
    static const KindUnits pentadoku(UnitGeometry<5>::get());
    switch (kind) {
        case Kind::Sudoku: return sudoku;
        case Kind::Tetradoku: return tetradoku;
        case Kind::Pentadoku: break;
    }
    return pentadoku;
}

UnitType KindUnits::type(int unit) const {
    RASTRIX_ASSERT(unit >= 0 && unit < unitCount(true));
    if (unit < edge_) return UnitType::Row;
    if (unit < 2 * edge_) return UnitType::Column;
    if (unit < 3 * edge_) return UnitType::Block;
    return unit == 3 * edge_ ? UnitType::Diagonal : UnitType::AntiDiagonal;
}

// With edge 9, unit 13 is column 4.
int KindUnits::numberInType(int unit) const { return unit < 3 * edge_ ? unit % edge_ : 0; }

std::span<const std::uint16_t> KindUnits::cells(int unit) const {
    RASTRIX_ASSERT(unit >= 0 && unit < unitCount(true));
    return std::span(unitCells_).subspan(toSize(unit * edge_), toSize(edge_));
}

std::span<const std::uint8_t> KindUnits::unitsOf(int cell, bool diagonal) const {
    RASTRIX_ASSERT(cell >= 0 && cell < cellCount());
    // Each cell has five slots: row, column and block first, then its diagonals. Without the rule
    // the first three are taken.
    return std::span(cellUnits_).subspan(toSize(cell * 5), diagonal ? at(diagonalUnits_, cell) : 3U);
}

std::span<const std::uint16_t> KindUnits::peers(int cell, bool diagonal) const {
    RASTRIX_ASSERT(cell >= 0 && cell < cellCount());
    // On a 9 x 9 board the stride is 36; the centre cell has 20 plain peers and 32 with the
    // diagonals.
    return std::span(peers_).subspan(toSize(cell * maxPeers_), diagonal ? at(diagonalPeers_, cell) : toSize(plainPeers_));
}

bool KindUnits::sees(int a, int b, bool diagonal) const {
    if (a == b) return false;
    for (std::uint16_t p : peers(a, diagonal))
        if (p == b) return true;
    return false;
}

}  // namespace rastrix

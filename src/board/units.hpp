#pragma once
// Units and peers: the one description of which cells see each other, with the diagonals.
// Units are numbered rows 0 .. N-1, columns N .. 2N-1, blocks 2N .. 3N-1 (row by row), then the
// main diagonal 3N (top left to bottom right) and the anti-diagonal 3N+1; a cell's index is
// y * N + x. The engines take the layout of their block edge at compile time (UnitGeometry);
// code that takes the kind at run time reads the same tables through KindUnits.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/indexing.hpp"
#include "board/kinds.hpp"

namespace rastrix {

// A fixed array whose length is an int constant.
template <class T, int Length>
using Array = std::array<T, toSize(Length)>;

enum class UnitType { Row, Column, Block, Diagonal, AntiDiagonal };

// The first column (row) of the block that holds column (row) i, on a board of block edge bw.
constexpr int blockStart(int i, int bw) { return i / bw * bw; }

// The block of cell (x, y) on a board of block edge bw, blocks numbered row by row.
constexpr int blockAt(int x, int y, int bw) { return blockStart(y, bw) + x / bw; }

// Units and peers of the kind with block edge BW; cell index y * N + x. Units: rows, columns,
// blocks, then the main and the anti-diagonal.
template <int BW>
struct UnitGeometry {
    static constexpr int N = BW * BW;
    static constexpr int C = N * N;
    static constexpr int U = 3 * N + 2;
    static constexpr int PlainPeers = 3 * (N - 1) - 2 * (BW - 1);
    static constexpr int MaxPeers = PlainPeers + 2 * (N - 1);

    static constexpr int rowOf(int cell) { return cell / N; }
    static constexpr int columnOf(int cell) { return cell % N; }
    static constexpr int blockOf(int cell) { return blockAt(columnOf(cell), rowOf(cell), BW); }

    Array<Array<std::uint16_t, N>, U> unit{};
    Array<Array<std::uint16_t, MaxPeers>, C> peers{};
    Array<std::uint8_t, C> diagonalPeers{};  // peer count with the diagonal rule
    Array<Array<std::uint8_t, 5>, C> units{};
    Array<std::uint8_t, C> diagonalUnits{};  // unit count with the diagonal rule

    UnitGeometry() {
        const auto setCell = [&](int u, int k, int cell) { at(at(unit, u), k) = static_cast<std::uint16_t>(cell); };
        for (int i = 0; i < N; ++i)
            for (int k = 0; k < N; ++k) {
                setCell(i, k, i * N + k);
                setCell(N + i, k, k * N + i);
                setCell(2 * N + i, k, blockCell(i, k));
                setCell(3 * N, k, k * N + k);
                setCell(3 * N + 1, k, k * N + (N - 1 - k));
            }
        for (int c = 0; c < C; ++c) {
            const int x = c % N;
            const int y = c / N;
            int peerCount = 0;
            Array<bool, C> seen{};
            at(seen, c) = true;
            const auto add = [&](int u) {
                at(at(units, c), at(diagonalUnits, c)++) = static_cast<std::uint8_t>(u);
                for (int p : at(unit, u)) {
                    if (at(seen, p)) continue;
                    at(seen, p) = true;
                    at(at(peers, c), peerCount++) = static_cast<std::uint16_t>(p);
                }
            };
            add(y);
            add(N + x);
            add(2 * N + blockAt(x, y, BW));
            if (x == y) add(3 * N);
            if (x == N - 1 - y) add(3 * N + 1);
            at(diagonalPeers, c) = static_cast<std::uint8_t>(peerCount);
        }
    }

    // The k-th cell of block b, row by row within the block.
    static constexpr int blockCell(int b, int k) {
        return ((b / BW) * BW + k / BW) * N + (b % BW) * BW + k % BW;
    }

    static const UnitGeometry& get() {
        static const UnitGeometry g;
        return g;
    }
};

// The units and peers of one kind, its block edge chosen at run time. With the diagonal rule a
// cell on a diagonal has that diagonal among its units, and its other cells among its peers;
// without it, only rows, columns and blocks count. Peers come plain ones first, so that the
// peers without the rule are a prefix of those with it.
class KindUnits {
public:
    static const KindUnits& of(Kind kind);

    int edge() const { return edge_; }
    int blockEdge() const { return blockEdge_; }
    int cellCount() const { return edge_ * edge_; }
    int unitCount(bool diagonal) const { return diagonal ? 3 * edge_ + 2 : 3 * edge_; }

    UnitType type(int unit) const;
    int numberInType(int unit) const;  // the row, column or block number; 0 for a diagonal
    std::span<const std::uint16_t> cells(int unit) const;
    std::span<const std::uint8_t> unitsOf(int cell, bool diagonal) const;
    std::span<const std::uint16_t> peers(int cell, bool diagonal) const;

    int rowUnit(int cell) const { return cell / edge_; }
    int columnUnit(int cell) const { return edge_ + cell % edge_; }
    int blockUnit(int cell) const { return 2 * edge_ + blockAt(cell % edge_, cell / edge_, blockEdge_); }
    int diagonalUnit() const { return 3 * edge_; }  // top left to bottom right
    int antiDiagonalUnit() const { return 3 * edge_ + 1; }
    bool sees(int a, int b, bool diagonal) const;  // a != b share a unit

private:
    template <int BW>
    explicit KindUnits(const UnitGeometry<BW>& g);

    int edge_;
    int blockEdge_;
    int plainPeers_;                      // peers of every cell without the diagonal rule
    int maxPeers_;                        // the stride of peers_
    std::vector<std::uint16_t> unitCells_;  // unit u's cells at u * edge_
    std::vector<std::uint16_t> peers_;      // cell c's peers at c * maxPeers_
    std::vector<std::uint8_t> diagonalPeers_;
    std::vector<std::uint8_t> cellUnits_;   // cell c's units at c * 5
    std::vector<std::uint8_t> diagonalUnits_;
};

}  // namespace rastrix

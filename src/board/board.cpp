/*
 * Resets a board for a kind, places values and finds dead ends. A reset opens every candidate and
 * every unit mask; from then on SetValue and xDoku only clear bits. SetValue keeps cells, unit
 * masks and KV in step, while xDoku narrows candidates from the values already placed and leaves
 * the unit masks alone.
 */
#include "board/board.hpp"

#include "board/block_edge.hpp"

namespace rastrix {

Board::Board() {
    // ClrArray writes only indices 0 .. LV, so the whole storage gets a value here first; copying
    // a board reads all of it.
    for (auto& column : Arr)
        for (auto& cell : column) cell = {-1, 0};
    for (int i = 0; i <= MaxVal; ++i) ArrX[i] = ArrY[i] = ArrB[i] = 0;
    ClrArray(Kind::Sudoku);
}

bool Board::ClrArray(std::string_view kindName) {
    const std::optional<Kind> kind = kindNamed(kindName);
    if (!kind) return false;
    ClrArray(*kind);
    return true;
}

void Board::ClrArray(Kind kind) {
    const KindFacts& k = facts(kind);
    kind_ = kind;
    candidateOffset_ = k.candidateOffset;
    highestValue_ = k.highestValue();
    blockEdge_ = k.blockEdge;
    KV = k.lineLength();
    const Mask full = fullMask(LV());
    for (int x = 0; x <= LV(); ++x) {
        ArrB[x] = ArrX[x] = ArrY[x] = full;
        for (int y = 0; y <= LV(); ++y) Arr[x][y] = {-1, full};
    }
}

bool Board::contradiction() const {
    for (int i = 0; i <= LV(); ++i) {
        // A mask of 0 means the column is complete, so it has no empty cell to look at.
        if (ArrX[i] != 0)
            for (int j = 0; j <= LV(); ++j)
                if (Arr[i][j].Cand == 0 && Arr[i][j].Value == -1) return true;
        if (ArrY[i] != 0)
            for (int j = 0; j <= LV(); ++j)
                if (Arr[j][i].Cand == 0 && Arr[j][i].Value == -1) return true;
    }
    return false;
}

void Board::SetValue(int x, int y, int z) {
    // A negative argument becomes a huge unsigned number, so one comparison checks both ends of
    // the range.
    if (static_cast<unsigned>(x) > static_cast<unsigned>(LV()) ||
        static_cast<unsigned>(y) > static_cast<unsigned>(LV()) ||
        static_cast<unsigned>(z) > static_cast<unsigned>(LV()))
        return;
    TFeld& cell = Arr[x][y];
    if (!holds(cell.Cand, z) || cell.Value >= 0) return;

    ValueChanged = true;
    cell.Value = z;
    cell.Cand = 0;
    --KV;

    const Mask keep = at(BInv, z);
    withBlockEdge(BW(), [&]<int bw>() {
        constexpr int lv = bw * bw - 1;
        for (int j = 0; j <= lv; ++j) Arr[x][j].Cand &= keep;
        for (int i = 0; i <= lv; ++i) Arr[i][y].Cand &= keep;
        // With bw = 3 and x = 7 the block starts at column 6.
        const int x0 = blockStart(x, bw);
        const int y0 = blockStart(y, bw);
        // The block's cells outside the cell's row and column, which have lost the value above
        // (see bench/README.md, "Placements").
        for (int i = x0; i < x0 + bw; ++i)
            if (i != x)
                for (int j = y0; j < y0 + bw; ++j)
                    if (j != y) Arr[i][j].Cand &= keep;
        ArrB[blockAt(x, y, bw)] &= keep;  // blockOf, dividing by the constant edge
    });
    ArrX[x] &= keep;
    ArrY[y] &= keep;
}

void Board::xDoku() {
    Mask c1 = 0;
    Mask c2 = 0;
    for (int a = 0; a <= LV(); ++a) {
        if (Arr[a][a].Value >= 0) c1 |= bitOf(Arr[a][a].Value);
        if (Arr[a][LV() - a].Value >= 0) c2 |= bitOf(Arr[a][LV() - a].Value);
    }
    // The complement also sets bits above LV, which is harmless because it is only ANDed into
    // candidates.
    c1 = ~c1;
    c2 = ~c2;
    // On an odd edge the centre cell lies on both diagonals and is narrowed by both masks.
    for (int a = 0; a <= LV(); ++a) {
        if (Arr[a][a].Value < 0) Arr[a][a].Cand &= c1;
        if (Arr[a][LV() - a].Value < 0) Arr[a][LV() - a].Cand &= c2;
    }
}

}  // namespace rastrix

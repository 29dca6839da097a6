#include "solver/completion_counter.hpp"

#include <bit>
#include <cstring>

namespace rastrix {

// Units and peers of one kind, with and without the diagonal rule. Cell index y * N + x.
struct CompletionCounter::Geometry {
    int bw = 0;
    int n = 0;
    int cells = 0;
    // Rows, columns, blocks, then the main and the anti-diagonal.
    std::vector<std::uint16_t> unitCells;  // (3n + 2) * n
    // Per cell: its peers (row, column, block), then, for the diagonal rule, the further peers.
    std::vector<std::uint16_t> peers;  // cells * maxPeers
    std::vector<std::uint8_t> plainPeerCount;
    std::vector<std::uint8_t> diagonalPeerCount;
    int maxPeers = 0;

    explicit Geometry(int blockEdge) : bw(blockEdge), n(blockEdge * blockEdge), cells(n * n) {
        unitCells.resize(static_cast<std::size_t>((3 * n + 2) * n));
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k) {
                unit(i)[k] = static_cast<std::uint16_t>(i * n + k);
                unit(n + i)[k] = static_cast<std::uint16_t>(k * n + i);
                const int x = (i % bw) * bw + k % bw;
                const int y = (i / bw) * bw + k / bw;
                unit(2 * n + i)[k] = static_cast<std::uint16_t>(y * n + x);
                unit(3 * n)[k] = static_cast<std::uint16_t>(k * n + k);
                unit(3 * n + 1)[k] = static_cast<std::uint16_t>(k * n + (n - 1 - k));
            }
        maxPeers = 5 * n;
        peers.resize(static_cast<std::size_t>(cells * maxPeers));
        plainPeerCount.resize(static_cast<std::size_t>(cells));
        diagonalPeerCount.resize(static_cast<std::size_t>(cells));
        std::vector<bool> seen(static_cast<std::size_t>(cells));
        for (int c = 0; c < cells; ++c) {
            std::uint16_t* list = &peers[static_cast<std::size_t>(c * maxPeers)];
            int count = 0;
            std::fill(seen.begin(), seen.end(), false);
            seen[static_cast<std::size_t>(c)] = true;
            const auto addUnit = [&](int u) {
                for (int k = 0; k < n; ++k) {
                    const int p = unit(u)[k];
                    if (!seen[static_cast<std::size_t>(p)]) {
                        seen[static_cast<std::size_t>(p)] = true;
                        list[count++] = static_cast<std::uint16_t>(p);
                    }
                }
            };
            const int x = c % n;
            const int y = c / n;
            addUnit(y);
            addUnit(n + x);
            addUnit(2 * n + (y / bw) * bw + x / bw);
            plainPeerCount[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(count);
            if (x == y) addUnit(3 * n);
            if (x == n - 1 - y) addUnit(3 * n + 1);
            diagonalPeerCount[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(count);
        }
    }

    std::uint16_t* unit(int u) { return &unitCells[static_cast<std::size_t>(u * n)]; }
    const std::uint16_t* unit(int u) const { return &unitCells[static_cast<std::size_t>(u * n)]; }

    static const Geometry& of(int blockEdge) {
        static const Geometry g3(3);
        static const Geometry g4(4);
        static const Geometry g5(5);
        return blockEdge == 3 ? g3 : blockEdge == 4 ? g4 : g5;
    }
};

void CompletionCounter::load(const Board& board) {
    geo_ = &Geometry::of(board.BW);
    diagonal_ = board.Diagonale;
    n_ = board.size();
    cells_ = n_ * n_;
    const Cand full = static_cast<Cand>(fullMask(board.LV));
    for (int y = 0; y < n_; ++y)
        for (int x = 0; x < n_; ++x) {
            const TFeld& f = board.Arr[x][y];
            start_[static_cast<std::size_t>(y * n_ + x)] =
                f.Value >= 0 ? Cand{1} << f.Value : static_cast<Cand>(f.Cand) & full;
        }
    stack_.resize(static_cast<std::size_t>((cells_ + 2) * cells_));
}

bool CompletionCounter::checkCancel() {
    if (cancel_ == nullptr) return false;
    if (pollCountdown_-- != 0) return cancelled_;
    pollCountdown_ = 1023;
    if (cancel_->load(std::memory_order_relaxed)) cancelled_ = true;
    return cancelled_;
}

// Removes the value of the single cell from its peers, queueing peers that become single.
bool CompletionCounter::eliminatePeers(Cand* cand, int cell) {
    const Cand bit = cand[cell];
    const std::uint16_t* list = &geo_->peers[static_cast<std::size_t>(cell * geo_->maxPeers)];
    const int count = diagonal_ ? geo_->diagonalPeerCount[static_cast<std::size_t>(cell)]
                                : geo_->plainPeerCount[static_cast<std::size_t>(cell)];
    for (int k = 0; k < count; ++k) {
        const int p = list[k];
        Cand c = cand[p];
        if ((c & bit) == 0) continue;
        c &= ~bit;
        if (c == 0) return false;
        cand[p] = c;
        if ((c & (c - 1)) == 0) queue_[static_cast<std::size_t>(queueLen_++)] = static_cast<std::uint16_t>(p);
    }
    return true;
}

bool CompletionCounter::assign(Cand* cand, int cell, Cand bit) {
    if ((cand[cell] & bit) == 0) return false;
    if (cand[cell] != bit) {
        cand[cell] = bit;
        queue_[static_cast<std::size_t>(queueLen_++)] = static_cast<std::uint16_t>(cell);
    }
    return true;
}

// One sweep over every unit: a value no cell can take fails; a value only one cell can take
// goes there.
bool CompletionCounter::hiddenSingles(Cand* cand, bool& progress) {
    const int units = diagonal_ ? 3 * n_ + 2 : 3 * n_;
    const Cand full = (Cand{2} << (n_ - 1)) - 1;
    for (int u = 0; u < units; ++u) {
        const std::uint16_t* cellsOf = geo_->unit(u);
        Cand once = 0;
        Cand twice = 0;
        Cand fixed = 0;
        for (int k = 0; k < n_; ++k) {
            const Cand c = cand[cellsOf[k]];
            twice |= once & c;
            once |= c;
            if ((c & (c - 1)) == 0) fixed |= c;
        }
        if (once != full) return false;
        Cand hidden = once & ~twice & ~fixed;
        while (hidden != 0) {
            const Cand bit = hidden & (~hidden + 1);
            hidden &= hidden - 1;
            for (int k = 0; k < n_; ++k) {
                const int cell = cellsOf[k];
                if ((cand[cell] & bit) != 0) {
                    cand[cell] = bit;
                    queue_[static_cast<std::size_t>(queueLen_++)] = static_cast<std::uint16_t>(cell);
                    progress = true;
                    break;
                }
            }
        }
    }
    return true;
}

bool CompletionCounter::propagate(Cand* cand) {
    for (;;) {
        while (queueLen_ > 0) {
            const int cell = queue_[static_cast<std::size_t>(--queueLen_)];
            if (!eliminatePeers(cand, cell)) {
                queueLen_ = 0;
                return false;
            }
        }
        bool progress = false;
        if (!hiddenSingles(cand, progress)) {
            queueLen_ = 0;
            return false;
        }
        if (!progress) return true;
    }
}

int CompletionCounter::chooseCell(const Cand* cand) const {
    if (order_ == BranchOrder::RowOrder) {
        for (int i = 0; i < cells_; ++i)
            if ((cand[i] & (cand[i] - 1)) != 0) return i;
        return -1;
    }
    int best = -1;
    int bestCount = 64;
    for (int i = 0; i < cells_; ++i) {
        const Cand c = cand[i];
        if ((c & (c - 1)) == 0) continue;
        const int k = std::popcount(c);
        if (k < bestCount) {
            bestCount = k;
            best = i;
            if (k == 2) break;
        }
    }
    return best;
}

void CompletionCounter::search(int depth) {
    Cand* cand = &stack_[static_cast<std::size_t>(depth * cells_)];
    const int cell = chooseCell(cand);
    if (cell < 0) {
        ++found_;
        if (out_ != nullptr) {
            Grid g(static_cast<std::size_t>(cells_));
            for (int i = 0; i < cells_; ++i) g[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(std::countr_zero(cand[i]));
            out_->push_back(std::move(g));
        }
        return;
    }
    if (checkCancel()) return;
    Cand open = cand[cell];
    Cand* next = cand + cells_;
    while (open != 0) {
        const Cand bit = open & (~open + 1);
        open &= open - 1;
        std::memcpy(next, cand, static_cast<std::size_t>(cells_) * sizeof(Cand));
        next[cell] = bit;
        queueLen_ = 0;
        queue_[static_cast<std::size_t>(queueLen_++)] = static_cast<std::uint16_t>(cell);
        if (propagate(next)) search(depth + 1);
        if (found_ >= limit_ || cancelled_) return;
    }
}

int CompletionCounter::count(int limit, BranchOrder order, int cell, int value, std::vector<Grid>* found) {
    limit_ = limit;
    found_ = 0;
    order_ = order;
    out_ = found;
    Cand* cand = stack_.data();
    std::memcpy(cand, start_.data(), static_cast<std::size_t>(cells_) * sizeof(Cand));
    queueLen_ = 0;
    for (int i = 0; i < cells_; ++i) {
        const Cand c = cand[i];
        if (c == 0) return 0;
        if ((c & (c - 1)) == 0) queue_[static_cast<std::size_t>(queueLen_++)] = static_cast<std::uint16_t>(i);
    }
    if (cell >= 0 && !assign(cand, cell, Cand{1} << value)) {
        queueLen_ = 0;
        return 0;
    }
    if (!propagate(cand)) return 0;
    search(0);
    return found_;
}

}  // namespace rastrix

#include "solver/search/completion_pool.hpp"

#include <algorithm>
#include <cstring>

namespace rastrix::search {

namespace {

// FNV-1a's offset and prime over the grid's values taken eight at a time, each step folding the
// high bits down (not tuned). With the hash a byte at a time, adding grids took 7.7 % of the
// processor time of the search on the empty 25 x 25 board (perf).
std::uint64_t hashOf(const Grid& g) {
    constexpr std::uint64_t kPrime = 0x100000001B3ULL;
    std::uint64_t h = 0xCBF29CE484222325ULL;
    std::size_t i = 0;
    for (; i + 8 <= g.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, g.data() + i, 8);
        h = (h ^ word) * kPrime;
        h ^= h >> 29;
    }
    for (; i < g.size(); ++i) h = (h ^ static_cast<std::uint8_t>(g[i])) * kPrime;
    return h;
}

}  // namespace

CompletionPool::CompletionPool(const Board& position)
    : n_(position.size()), bw_(position.BW()), diagonal_(position.Diagonale), cand_(toSize(n_ * n_)) {
    for (int y = 0; y < n_; ++y)
        for (int x = 0; x < n_; ++x) {
            const TFeld& f = position.Arr[x][y];
            at(cand_, y * n_ + x) = f.Value >= 0 ? 0 : static_cast<std::uint32_t>(f.Cand);
        }
}

bool CompletionPool::admits(const Grid& grid) {
    return !full() && hashes_.insert(hashOf(grid)).second;
}

bool CompletionPool::add(Grid&& grid) {
    if (!admits(grid)) return false;
    grids_.push_back(std::move(grid));
    return true;
}

bool CompletionPool::add(const Grid& grid) {
    if (!admits(grid)) return false;
    grids_.push_back(grid);
    return true;
}

bool CompletionPool::diagonalsHold(const Grid& g) const {
    if (!diagonal_) return true;
    std::uint32_t main = 0;
    std::uint32_t anti = 0;
    for (int i = 0; i < n_; ++i) {
        main |= std::uint32_t{1} << at(g, i * n_ + i);
        anti |= std::uint32_t{1} << at(g, i * n_ + n_ - 1 - i);
    }
    const std::uint32_t full = (std::uint32_t{2} << (n_ - 1)) - 1;
    return main == full && anti == full;
}

bool CompletionPool::addExchange(const Grid& g, const std::vector<int>& first, const std::vector<int>& second,
                                 std::optional<int> avoid) {
    for (std::size_t i = 0; i < first.size(); ++i) {
        const int a = first[i];
        const int b = second[i];
        if (avoid && (a == *avoid || b == *avoid)) return false;
        if (!allowed(a, at(g, b)) || !allowed(b, at(g, a))) return false;
    }
    // Built where the last one was, so that a grid known already costs no allocation.
    exchanged_ = g;
    for (std::size_t i = 0; i < first.size(); ++i) std::swap(at(exchanged_, first[i]), at(exchanged_, second[i]));
    return diagonalsHold(exchanged_) && add(exchanged_);
}

int CompletionPool::expand(int index, std::optional<int> avoid) {
    // A full pool takes no grid, so nothing is built (the empty 25 x 25 board's search: 8.4 M of
    // 8.6 M exchanged grids were built for a full pool).
    if (full()) return 0;
    const Grid g = at(grids_, index);
    const int n = n_;
    int added = 0;
    std::vector<int>& first = first_;
    std::vector<int>& second = second_;
    std::vector<int>& where = where_;
    where.resize(toSize(n));
    const auto done = [&] { return full() || (avoid && added > 0); };
    // Two lines of one band: line a's value at position p goes where line b holds it, which
    // closes a cycle of positions whose cells the two lines exchange. `cell(line, p)`.
    const auto lines = [&](auto cell) {
        for (int band = 0; band < bw_ && !done(); ++band)
            for (int a = band * bw_; a < band * bw_ + bw_ && !done(); ++a)
                for (int b = a + 1; b < band * bw_ + bw_ && !done(); ++b) {
                    for (int p = 0; p < n; ++p) at(where, at(g, cell(a, p))) = p;
                    std::uint32_t seen = 0;
                    for (int start = 0; start < n && !done(); ++start) {
                        if ((seen >> start) & 1U) continue;
                        first.clear();
                        second.clear();
                        int p = start;
                        do {
                            seen |= std::uint32_t{1} << p;
                            first.push_back(cell(a, p));
                            second.push_back(cell(b, p));
                            p = at(where, at(g, cell(b, p)));
                        } while (p != start);
                        if (addExchange(g, first, second, avoid)) ++added;
                    }
                }
    };
    lines([n](int row, int x) { return row * n + x; });
    lines([n](int column, int y) { return y * n + column; });
    // Two values exchanged everywhere: only where every cell of each allows the other, which
    // the values' common candidates tell at once.
    std::vector<int> cellOf(toSize(n * n));  // cellOf[v * n + y]: the cell of row y holding v
    std::vector<std::uint32_t> allowedAll(toSize(n), ~std::uint32_t{0});  // values every cell of v allows
    for (int c = 0; c < n * n; ++c) {
        at(cellOf, at(g, c) * n + c / n) = c;
        at(allowedAll, at(g, c)) &= at(cand_, c);
    }
    for (int a = 0; a < n && !done(); ++a)
        for (int b = a + 1; b < n && !done(); ++b) {
            if (!holds(at(allowedAll, a), b) || !holds(at(allowedAll, b), a)) continue;  // addExchange would refuse it
            first.assign(cellOf.begin() + a * n, cellOf.begin() + a * n + n);
            second.assign(cellOf.begin() + b * n, cellOf.begin() + b * n + n);
            if (addExchange(g, first, second, avoid)) ++added;
        }
    return added;
}

template <class Cell>
bool CompletionPool::addLineCycle(const Grid& g, int a, int b, int start, Cell cell) {
    where_.resize(toSize(n_));
    for (int p = 0; p < n_; ++p) at(where_, at(g, cell(a, p))) = p;
    first_.clear();
    second_.clear();
    int p = start;
    do {
        const int inA = cell(a, p);
        const int inB = cell(b, p);
        if (!allowed(inA, at(g, inB)) || !allowed(inB, at(g, inA))) return false;  // what addExchange would find
        first_.push_back(inA);
        second_.push_back(inB);
        p = at(where_, at(g, inB));
    } while (p != start);
    return addExchange(g, first_, second_, std::nullopt);
}

bool CompletionPool::reach(int target, int value) {
    if (full() || !allowed(target, value)) return false;
    const int n = n_;
    const int x = target % n;
    const int y = target / n;
    const auto rowCell = [n](int row, int column) { return row * n + column; };
    const auto columnCell = [n](int column, int row) { return row * n + column; };
    const int oldest = std::max(0, size() - reachScanned());
    for (int i = size(); i-- > oldest;) {
        const Grid& g = at(grids_, i);
        if (at(g, target) == value) continue;
        for (int k = 0; k < bw_; ++k) {
            const int row = blockStart(y, bw_) + k;
            // g stays valid: the pool grows only when a cycle is added, and then the search ends.
            if (row != y && at(g, row * n + x) == value && addLineCycle(g, y, row, x, rowCell)) return true;
            const int column = blockStart(x, bw_) + k;
            if (column != x && at(g, y * n + column) == value && addLineCycle(g, x, column, y, columnCell)) return true;
        }
    }
    return false;
}

void CompletionPool::takeFrom(CompletionPool& parent, int cell, int value) {
    for (Grid& g : parent.grids_)
        if (at(g, cell) == value) add(std::move(g));
    parent.grids_ = {};  // its hashes stay: a grid the parent has seen is never taken for new
}

void CompletionPool::giveBack(CompletionPool& parent) {
    for (Grid& g : grids_) parent.add(std::move(g));
    grids_ = {};
    hashes_ = {};
}

}  // namespace rastrix::search

#include "solver/backtrack.hpp"

#include <cstring>
#include <unordered_set>
#include <vector>

#include "board/grid_check.hpp"
#include "solver/completion_counter.hpp"
#include "solver/logic_loop.hpp"

// The search visits the positions of a plain level-by-level search but skips what cannot
// change its result. What makes that exact:
//  - The solving loop only removes values that no completion has and only places values every
//    completion has, so a trial position has exactly the completions of the position with the
//    trial value in that cell. A dead end (a cell without candidates, or a full board breaking
//    the diagonal rule) has no completion; a position with a completion is never a dead end.
//  - A level can only finish with a completion of its position: a position without one gives
//    up, and a trial ends on a full board only if its position has exactly one completion.
//  - Trial outcomes only matter where they can change what follows: whether a trial ends in a
//    dead end matters only when a later value of the same cell could still succeed.
// Completions found by the counter stay completions of every later position that agrees with
// them, so they are handed down the recursion as witnesses that a trial has two or more.

namespace rastrix {

namespace {

enum class Result { Solved, GaveUp, Cancelled };
enum class Outcome : std::int8_t { Unknown, DeadEnd, Open, Full };

// The active square of a position. The search changes nothing outside it, so saving and
// restoring it saves and restores the whole position.
struct ActiveCopy {
    TFeld cells[MaxVal + 1][MaxVal + 1];
    Mask x[MaxVal + 1];
    Mask y[MaxVal + 1];
    Mask b[MaxVal + 1];
    std::int32_t kv;

    void save(const Board& board) {
        const std::size_t n = static_cast<std::size_t>(board.size());
        for (std::size_t i = 0; i < n; ++i) std::memcpy(cells[i], board.Arr[i], n * sizeof(TFeld));
        std::memcpy(x, board.ArrX, n * sizeof(Mask));
        std::memcpy(y, board.ArrY, n * sizeof(Mask));
        std::memcpy(b, board.ArrB, n * sizeof(Mask));
        kv = board.KV;
    }

    void restore(Board& board) const {
        const std::size_t n = static_cast<std::size_t>(board.size());
        for (std::size_t i = 0; i < n; ++i) std::memcpy(board.Arr[i], cells[i], n * sizeof(TFeld));
        std::memcpy(board.ArrX, x, n * sizeof(Mask));
        std::memcpy(board.ArrY, y, n * sizeof(Mask));
        std::memcpy(board.ArrB, b, n * sizeof(Mask));
        board.KV = kv;
    }
};

std::uint64_t hashOf(const Grid& g) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (std::int8_t v : g) h = (h ^ static_cast<std::uint8_t>(v)) * 0x100000001B3ULL;
    return h;
}

// Completions of one position, each once.
struct Pool {
    std::vector<Grid> grids;
    std::unordered_set<std::uint64_t> hashes;

    bool add(Grid g) {
        if (!hashes.insert(hashOf(g)).second) return false;
        grids.push_back(std::move(g));
        return true;
    }
};

class Search {
public:
    Search(Board& board, const std::atomic<bool>* cancel) : b_(board), cancel_(cancel), counter_(cancel) {
        n_ = board.size();
        snapshots_.resize(static_cast<std::size_t>(board.KV) + 2);
    }

    // The position on the board has two completions or more, `pool` holds some.
    Result level(int depth, Pool& pool);
    // The position on the board has exactly one completion, `only`.
    Result unique(int depth, const Grid& only);

    CompletionCounter& counter() { return counter_; }
    void fill(const Grid& g) {
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x)
                if (b_.Arr[x][y].Value < 0) b_.SetValue(x, y, g[static_cast<std::size_t>(y * n_ + x)]);
    }

private:
    struct Trial {
        int cell;
        Mask cand;
    };

    bool cancelled() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }

    void save(int depth) {
        snapshots_[static_cast<std::size_t>(depth)].save(b_);
        clean_ = depth;
    }
    void restore(int depth) {
        if (clean_ != depth) snapshots_[static_cast<std::size_t>(depth)].restore(b_);
        clean_ = depth;
    }

    // Places v in the cell of the position at `depth` and runs the solving loop.
    Outcome trial(int depth, int cell, int v) {
        restore(depth);
        clean_ = -1;
        b_.SetValue(cell % n_, cell / n_, v);
        FastAutoSolveSilent(b_);
        if (b_.contradiction() || (b_.KV == 0 && !isSolvedGrid(b_))) return Outcome::DeadEnd;
        return b_.KV == 0 ? Outcome::Full : Outcome::Open;
    }

    std::vector<Trial> openCells() const {
        std::vector<Trial> cells;
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x)
                if (b_.Arr[x][y].Cand != 0) cells.push_back({y * n_ + x, b_.Arr[x][y].Cand});
        return cells;
    }

    Board& b_;
    const std::atomic<bool>* cancel_;
    CompletionCounter counter_;
    int n_;
    std::vector<ActiveCopy> snapshots_;
    int clean_ = -1;  // depth whose position the board holds unchanged, or -1
};

Result Search::level(int depth, Pool& pool) {
    save(depth);
    const std::vector<Trial> cells = openCells();
    const std::size_t count = cells.size();
    const int values = n_;
    // completions[k * values + v]: completions with value v in cells[k], counted up to 2.
    std::vector<std::int8_t> completions(count * static_cast<std::size_t>(values), 0);
    std::vector<Outcome> outcome(count * static_cast<std::size_t>(values), Outcome::Unknown);
    const auto at = [values](std::size_t k, int v) { return k * static_cast<std::size_t>(values) + static_cast<std::size_t>(v); };
    const auto cover = [&](const Grid& g) {
        for (std::size_t k = 0; k < count; ++k) {
            std::int8_t& c = completions[at(k, g[static_cast<std::size_t>(cells[k].cell)])];
            if (c < 2) ++c;
        }
    };
    for (const Grid& g : pool.grids) cover(g);

    counter_.load(b_);
    std::vector<Grid> found;
    for (std::size_t k = 0; k < count; ++k) {
        forEachValue(cells[k].cand, [&](int v) {
            std::int8_t& c = completions[at(k, v)];
            if (c >= 2 || counter_.cancelled()) return;
            found.clear();
            const int exact = counter_.count(2, BranchOrder::MostConstrained, cells[k].cell, v, &found);
            for (Grid& g : found)
                if (pool.add(std::move(g))) cover(pool.grids.back());
            c = static_cast<std::int8_t>(exact);
        });
    }
    if (counter_.cancelled()) return Result::Cancelled;

    // Whether some value v or above of the k-th cell has a completion count accepted by `wanted`.
    const auto anyFrom = [&](std::size_t k, int v, auto wanted) {
        for (Mask m = cells[k].cand & ~(bitOf(v) - 1); m != 0; m &= m - 1)
            if (wanted(completions[at(k, lowestValue(m))])) return true;
        return false;
    };
    const auto exactlyOne = [](int c) { return c == 1; };
    const auto some = [](int c) { return c >= 1; };
    const auto outcomeOf = [&](std::size_t k, int v) {
        Outcome& o = outcome[at(k, v)];
        if (o == Outcome::Unknown) o = trial(depth, cells[k].cell, v);
        return o;
    };

    // Probe pass: a trial can end on a full board only with exactly one completion.
    for (std::size_t k = 0; k < count; ++k) {
        for (Mask m = cells[k].cand; m != 0; m &= m - 1) {
            const int v = lowestValue(m);
            if (!anyFrom(k, v, exactlyOne)) break;
            if (completions[at(k, v)] == 2) continue;
            if (cancelled()) return Result::Cancelled;
            const Outcome o = outcomeOf(k, v);
            if (o == Outcome::DeadEnd) break;
            if (o == Outcome::Full) return Result::Solved;  // fresh: a full board returns at once
        }
    }

    // Deep pass: recurse into every trial position with a completion.
    for (std::size_t k = 0; k < count; ++k) {
        for (Mask m = cells[k].cand; m != 0; m &= m - 1) {
            const int v = lowestValue(m);
            if (!anyFrom(k, v, some)) break;
            const int c = completions[at(k, v)];
            if (c == 0) {
                if (cancelled()) return Result::Cancelled;
                if (outcomeOf(k, v) == Outcome::DeadEnd) break;
                continue;
            }
            if (cancelled()) return Result::Cancelled;
            restore(depth);
            clean_ = -1;
            b_.SetValue(cells[k].cell % n_, cells[k].cell / n_, v);
            FastAutoSolveSilent(b_);
            Result inner;
            if (c == 1) {
                Grid only;
                for (const Grid& g : pool.grids)
                    if (g[static_cast<std::size_t>(cells[k].cell)] == v) {
                        only = g;
                        break;
                    }
                inner = unique(depth + 1, only);
            } else {
                Pool child;
                for (const Grid& g : pool.grids)
                    if (g[static_cast<std::size_t>(cells[k].cell)] == v) child.add(g);
                inner = level(depth + 1, child);
            }
            if (inner != Result::GaveUp) return inner;
        }
    }
    restore(depth);
    return Result::GaveUp;
}

Result Search::unique(int depth, const Grid& only) {
    save(depth);
    const std::vector<Trial> cells = openCells();
    const std::size_t count = cells.size();
    std::vector<Outcome> own(count, Outcome::Unknown);
    // A cell's own value is reached when no lower candidate ends in a dead end.
    const auto reached = [&](std::size_t k, int value) {
        for (Mask m = cells[k].cand & (bitOf(value) - 1); m != 0; m &= m - 1)
            if (trial(depth, cells[k].cell, lowestValue(m)) == Outcome::DeadEnd) return false;
        return true;
    };
    for (std::size_t k = 0; k < count; ++k) {
        if (cancelled()) return Result::Cancelled;
        const int v = only[static_cast<std::size_t>(cells[k].cell)];
        own[k] = trial(depth, cells[k].cell, v);
        if (own[k] == Outcome::Full && reached(k, v)) {
            restore(depth);
            fill(only);
            return Result::Solved;
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (own[k] != Outcome::Open) continue;
        if (cancelled()) return Result::Cancelled;
        const int v = only[static_cast<std::size_t>(cells[k].cell)];
        if (!reached(k, v)) continue;
        trial(depth, cells[k].cell, v);
        const Result inner = unique(depth + 1, only);
        if (inner != Result::GaveUp) return inner;
    }
    restore(depth);
    return Result::GaveUp;
}

}  // namespace

bool Backtrack(Board& board, const std::atomic<bool>* cancel) {
    if (board.KV <= 0) return true;
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
    const bool changedOnEntry = board.ValueChanged;
    ActiveCopy entry;
    entry.save(board);
    Search search(board, cancel);
    CompletionCounter& counter = search.counter();
    counter.load(board);
    std::vector<Grid> found;
    const int completions = counter.count(2, BranchOrder::MostConstrained, -1, -1, &found);
    if (counter.cancelled()) return false;
    if (completions == 0) return true;
    if (completions == 1) {
        search.fill(found.front());
        board.ValueChanged = false;
        return true;
    }
    Pool pool;
    for (Grid& g : found) pool.add(std::move(g));
    const Result result = search.level(0, pool);
    if (result == Result::Cancelled) {
        entry.restore(board);
        board.ValueChanged = changedOnEntry;
        return false;
    }
    if (result == Result::GaveUp) {
        entry.restore(board);
        found.clear();
        counter.load(board);
        counter.count(1, BranchOrder::RowOrder, -1, -1, &found);
        if (counter.cancelled()) {
            board.ValueChanged = changedOnEntry;
            return false;
        }
        search.fill(found.front());
    }
    board.ValueChanged = false;
    return true;
}

}  // namespace rastrix

#include "solver/backtrack.hpp"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "board/grid_check.hpp"
#include "solver/completion_counter.hpp"
#include "solver/completion_pool.hpp"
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

// Places the completion's values in the board's empty cells.
void fillWith(Board& b, const Grid& completion) {
    const int n = b.size();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (b.Arr[x][y].Value < 0) b.SetValue(x, y, completion[static_cast<std::size_t>(y * n + x)]);
}

// How many known completions of a position have their neighbours added before counting.
constexpr std::size_t kExpandedPerLevel = 4;
// Branchings a count may take before the value's trial is run instead.
constexpr long kQuickCountNodes = 200;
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

// What a search keeps from call to call on one thread, so that a call allocates nothing once
// the thread has searched a board of the kind as deep before.
struct Workspace {
    CompletionCounter counter;
    std::vector<std::unique_ptr<ActiveCopy>> snapshots;  // one per depth

    // Per depth and cell: the values whose placement there is known to leave no completion, and
    // those a quick count could not settle, at that depth's position or an earlier one on the
    // path to it. A later position on the path has no more completions, so both carry down.
    // Deques: a level keeps references to its own entries while deeper levels add theirs.
    std::deque<std::vector<Mask>> noCompletion;
    std::deque<std::vector<Mask>> hardToCount;

    void inheritMarks(int depth, std::size_t cells) {
        const std::size_t d = static_cast<std::size_t>(depth);
        if (noCompletion.size() <= d) {
            noCompletion.resize(d + 1);
            hardToCount.resize(d + 1);
        }
        if (depth == 0) {
            noCompletion[0].assign(cells, 0);
            hardToCount[0].assign(cells, 0);
        } else {
            noCompletion[d] = noCompletion[d - 1];
            hardToCount[d] = hardToCount[d - 1];
        }
    }

    ActiveCopy& snapshot(int depth) {
        const std::size_t d = static_cast<std::size_t>(depth);
        if (snapshots.size() <= d) snapshots.resize(d + 1);
        if (!snapshots[d]) snapshots[d] = std::make_unique_for_overwrite<ActiveCopy>();
        return *snapshots[d];
    }
};

class Search {
public:
    Search(Board& board, const std::atomic<bool>* cancel, Workspace& workspace)
        : b_(board), cancel_(cancel), counter_(workspace.counter), workspace_(workspace), n_(board.size()) {}

    // The position on the board has two completions or more, `pool` holds some.
    Result level(int depth, CompletionPool& pool);
    // The position on the board has exactly one completion, `only`.
    Result unique(int depth, const Grid& only);

    CompletionCounter& counter() { return counter_; }
private:
    struct Trial {
        int cell;
        Mask cand;
    };

    bool cancelled() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }

    void save(int depth) {
        workspace_.snapshot(depth).save(b_);
        clean_ = depth;
    }
    void restore(int depth) {
        if (clean_ != depth) workspace_.snapshot(depth).restore(b_);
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
    CompletionCounter& counter_;
    Workspace& workspace_;
    int n_;
    int clean_ = -1;  // depth whose position the board holds unchanged, or -1
};

Result Search::level(int depth, CompletionPool& pool) {
    save(depth);
    workspace_.inheritMarks(depth, static_cast<std::size_t>(n_ * n_));
    std::vector<Mask>& zero = workspace_.noCompletion[static_cast<std::size_t>(depth)];
    std::vector<Mask>& hard = workspace_.hardToCount[static_cast<std::size_t>(depth)];
    const std::vector<Trial> cells = openCells();
    const std::size_t count = cells.size();
    const int values = n_;
    // Per cell and value: how many completions hold that value there (known: at least this many,
    // up to 2; exact once counted), and the trial's outcome once run.
    std::vector<std::int8_t> known(count * static_cast<std::size_t>(values), 0);
    std::vector<std::uint8_t> exact(count * static_cast<std::size_t>(values), 0);
    std::vector<Outcome> outcome(count * static_cast<std::size_t>(values), Outcome::Unknown);
    const auto at = [values](std::size_t k, int v) { return k * static_cast<std::size_t>(values) + static_cast<std::size_t>(v); };
    std::size_t covered = 0;
    const auto coverNew = [&] {
        for (; covered < pool.size(); ++covered) {
            const Grid& g = pool[covered];
            for (std::size_t k = 0; k < count; ++k) {
                std::int8_t& c = known[at(k, g[static_cast<std::size_t>(cells[k].cell)])];
                if (c < 2) ++c;
            }
        }
    };
    for (std::size_t k = 0; k < count; ++k)
        for (Mask m = zero[static_cast<std::size_t>(cells[k].cell)] & cells[k].cand; m != 0; m &= m - 1)
            exact[at(k, lowestValue(m))] = 1;
    coverNew();
    for (std::size_t i = 0; i < std::min<std::size_t>(pool.size(), kExpandedPerLevel); ++i) {
        pool.expand(i);
        coverNew();
    }
    // A value without a known completion: look for one next to a known one.
    for (std::size_t k = 0; k < count; ++k)
        for (Mask m = cells[k].cand; m != 0; m &= m - 1) {
            const int v = lowestValue(m);
            if (known[at(k, v)] == 0 && pool.reach(cells[k].cell, v)) coverNew();
        }
    // A value with one known completion: look for a second one next to it.
    for (std::size_t k = 0; k < count; ++k)
        for (Mask m = cells[k].cand; m != 0; m &= m - 1) {
            const int v = lowestValue(m);
            if (known[at(k, v)] != 1) continue;
            for (std::size_t i = 0; i < pool.size(); ++i)
                if (pool[i][static_cast<std::size_t>(cells[k].cell)] == v) {
                    pool.expand(i, cells[k].cell);
                    break;
                }
            coverNew();
        }

    // Values still short of two known completions: a quick count, which finds completions that
    // also serve the other values and the levels below.
    bool loaded = false;
    std::vector<Grid> found;
    const auto loadCounter = [&] {
        if (loaded) return;
        restore(depth);
        counter_.load(b_);
        loaded = true;
    };
    for (std::size_t k = 0; k < count; ++k)
        for (Mask m = cells[k].cand; m != 0; m &= m - 1) {
            const int v = lowestValue(m);
            const std::size_t i = at(k, v);
            if (known[i] >= 2 || exact[i] != 0 || (hard[static_cast<std::size_t>(cells[k].cell)] & bitOf(v)) != 0) continue;
            loadCounter();
            found.clear();
            const CountResult r = counter_.count(
                {.limit = 2, .cell = cells[k].cell, .value = v, .budget = kQuickCountNodes, .cancel = cancel_, .found = &found});
            if (r.cancelled) return Result::Cancelled;
            for (Grid& g : found) pool.add(std::move(g));
            coverNew();
            if (!r.budgetSpent) {
                known[i] = static_cast<std::int8_t>(r.completions);
                exact[i] = 1;
                if (r.completions == 0) zero[static_cast<std::size_t>(cells[k].cell)] |= bitOf(v);
            } else {
                hard[static_cast<std::size_t>(cells[k].cell)] |= bitOf(v);
            }
        }

    const auto mayBeOne = [&](std::size_t i) { return known[i] < 2 && !(exact[i] != 0 && known[i] == 0); };
    const auto mayHaveSome = [&](std::size_t i) { return known[i] >= 1 || exact[i] == 0; };
    // Whether some value v or above of the k-th cell passes `test`.
    const auto anyFrom = [&](std::size_t k, int v, auto test) {
        for (Mask m = cells[k].cand & ~(bitOf(v) - 1); m != 0; m &= m - 1)
            if (test(at(k, lowestValue(m)))) return true;
        return false;
    };
    const auto outcomeOf = [&](std::size_t k, int v) {
        const std::size_t i = at(k, v);
        if (outcome[i] == Outcome::Unknown) {
            outcome[i] = trial(depth, cells[k].cell, v);
            if (outcome[i] == Outcome::DeadEnd) {  // a dead end has no completion
                exact[i] = 1;
                zero[static_cast<std::size_t>(cells[k].cell)] |= bitOf(v);
            }
        }
        return outcome[i];
    };

    // Probe pass: a trial ends on a full board only when exactly one completion has its value.
    for (std::size_t k = 0; k < count; ++k) {
        for (Mask m = cells[k].cand; m != 0; m &= m - 1) {
            const int v = lowestValue(m);
            if (!anyFrom(k, v, mayBeOne)) break;
            if (known[at(k, v)] >= 2) continue;
            if (cancelled()) return Result::Cancelled;
            const Outcome o = outcomeOf(k, v);
            if (o == Outcome::DeadEnd) break;
            if (o == Outcome::Full) return Result::Solved;  // fresh: a full board returns at once
        }
    }

    // Deep pass: only a trial position with a completion can succeed.
    for (std::size_t k = 0; k < count; ++k) {
        for (Mask m = cells[k].cand; m != 0; m &= m - 1) {
            const int v = lowestValue(m);
            if (!anyFrom(k, v, mayHaveSome)) break;
            if (cancelled()) return Result::Cancelled;
            const std::size_t i = at(k, v);
            if (known[i] == 0) {
                if (outcomeOf(k, v) == Outcome::DeadEnd) break;
                if (exact[i] == 0) {
                    loadCounter();
                    found.clear();
                    const CountResult r =
                        counter_.count({.limit = 2, .cell = cells[k].cell, .value = v, .cancel = cancel_, .found = &found});
                    if (r.cancelled) return Result::Cancelled;
                    for (Grid& g : found) pool.add(std::move(g));
                    coverNew();
                    known[i] = static_cast<std::int8_t>(r.completions);
                    exact[i] = 1;
                    if (r.completions == 0) zero[static_cast<std::size_t>(cells[k].cell)] |= bitOf(v);
                }
                if (known[i] == 0) continue;
            }
            restore(depth);
            clean_ = -1;
            b_.SetValue(cells[k].cell % n_, cells[k].cell / n_, v);
            FastAutoSolveSilent(b_);
            CompletionPool child(b_);
            child.takeFrom(pool, cells[k].cell, v);
            covered = 0;  // the pool is empty now; what comes back new is covered then
            Result inner;
            if (exact[i] != 0 && known[i] == 1) {
                if (child.size() == 0) {  // dropped for want of room: find it again
                    found.clear();
                    counter_.load(b_);
                    if (counter_.count({.limit = 1, .cancel = cancel_, .found = &found}).cancelled) return Result::Cancelled;
                    child.add(std::move(found.front()));
                }
                inner = unique(depth + 1, child[0]);
            } else {
                inner = level(depth + 1, child);
            }
            loaded = false;
            if (inner != Result::GaveUp) return inner;
            child.giveBack(pool);
            coverNew();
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
            fillWith(b_, only);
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

namespace {

Workspace& threadWorkspace() {
    thread_local Workspace workspace;
    return workspace;
}

// The board's completions counted up to two, some of them in `found`; -1 when cancelled.
int countUpToTwo(const Board& board, const std::atomic<bool>* cancel, std::vector<Grid>& found) {
    CompletionCounter& counter = threadWorkspace().counter;
    counter.load(board);
    const CountResult r = counter.count({.limit = 2, .cancel = cancel, .found = &found});
    return r.cancelled ? -1 : r.completions;
}

void finishWith(Board& board, const Grid& only) {
    fillWith(board, only);
    board.ValueChanged = false;
}

// The search on a board with two completions or more, `found` holding some of them.
bool searchSeveral(Board& board, const std::atomic<bool>* cancel, std::vector<Grid>& found) {
    const bool changedOnEntry = board.ValueChanged;
    ActiveCopy entry;
    entry.save(board);
    Search search(board, cancel, threadWorkspace());
    CompletionPool pool(board);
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
        CompletionCounter& counter = search.counter();
        counter.load(board);
        if (counter.count({.limit = 1, .order = BranchOrder::RowOrder, .cancel = cancel, .found = &found}).cancelled) {
            board.ValueChanged = changedOnEntry;
            return false;
        }
        fillWith(board, found.front());
    }
    board.ValueChanged = false;
    return true;
}

}  // namespace

bool Backtrack(Board& board, const std::atomic<bool>* cancel) {
    if (board.KV <= 0) return true;
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
    std::vector<Grid> found;
    const int completions = countUpToTwo(board, cancel, found);
    if (completions < 0) return false;
    if (completions == 0) return true;
    if (completions == 1) {
        finishWith(board, found.front());
        return true;
    }
    return searchSeveral(board, cancel, found);
}

bool SolveWithBacktracking(Board& board, const std::atomic<bool>* cancel) {
    if (board.KV <= 0) {
        FastAutoSolveSilent(board);
        return true;
    }
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
    std::vector<Grid> found;
    const int completions = countUpToTwo(board, cancel, found);
    if (completions < 0) return false;
    if (completions == 1) {
        finishWith(board, found.front());
        return true;
    }
    if (completions == 0) {  // the search would leave the board as the loop leaves it
        FastAutoSolveSilent(board);
        return true;
    }
    ActiveCopy entry;
    entry.save(board);
    const bool changedOnEntry = board.ValueChanged;
    // The loop keeps every completion, so the ones found stay completions of what it leaves
    // and the search needs no second count.
    FastAutoSolveSilent(board);
    if (board.KV > 0 && !searchSeveral(board, cancel, found)) {
        entry.restore(board);
        board.ValueChanged = changedOnEntry;
        return false;
    }
    return true;
}

}  // namespace rastrix

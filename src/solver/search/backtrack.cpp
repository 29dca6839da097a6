#include "solver/search/backtrack.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "board/bits.hpp"
#include "board/contract.hpp"
#include "board/grid_check.hpp"
#include "board/indexing.hpp"
#include "solver/completion_counter.hpp"
#include "solver/logic/logic_loop.hpp"
#include "solver/logic/quiet_placement.hpp"
#include "solver/search/completion_pool.hpp"
#include "solver/search/level_facts.hpp"
#include "solver/search/search_workspace.hpp"
#include "solver/search/tallied_facts.hpp"
#include "solver/threads/jobs_in_order.hpp"
#include "solver/threads/spare_workers.hpp"
#include "solver/tuning.hpp"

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
// On 9 x 9 a level knows each value's completions up to two from one tally count, and a value
// the level above knew to have fewer than two needs no count below it.

namespace rastrix::search {

namespace {

enum class Result { Solved, GaveUp, Cancelled };

// Places v in the cell of the board's position and runs the solving loop, which `idle` (when
// given) tells changes nothing on that position: the trial's outcome, the board left as the
// loop leaves it.
Outcome outcomeOfPlacing(Board& b, int cell, int v, const Board* idle) {
    const int n = b.size();
    RASTRIX_ASSERT(holds(b.Arr[cell % n][cell / n].Cand, v));  // an empty cell that allows v
    b.SetValue(cell % n, cell / n, v);
    logic::FastAutoSolveSilent(b, idle);
    if (b.contradiction() || (b.KV == 0 && !isSolvedGrid(b))) return Outcome::DeadEnd;
    return b.KV == 0 ? Outcome::Full : Outcome::Open;
}

// Places the completion's values in the board's empty cells.
void fillWith(Board& b, const Grid& completion) {
    const int n = b.size();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (b.Arr[x][y].Value < 0) b.SetValue(x, y, at(completion, y * n + x));
}

// The search's tuned values (solver/tuning.hpp): known completions of a position whose
// neighbours are added before counting; branchings a quick count may take before the value is
// left to its trial (none: the counter's rules alone settle it or not); branchings before one of
// the search's counts goes to the satisfiability solver, fewer than for a puzzle's own count: a
// search's count that the bit-mask search does not settle soon mostly proves that a value deep in
// the search leaves no completion, which the solver does in milliseconds; values a probe pass
// asks the counter about before it borrows a lent worker for some of its cells.
constexpr int kExpandedPerLevel = tuning::kExpandedPerLevel;
constexpr long kQuickCountBudget = tuning::kQuickCountBudget;
constexpr long kSearchBranchingsBeforeSat = tuning::kSearchBranchingsBeforeSat;
std::atomic<int> probesForAHelper{tuning::kProbesForAHelper};

class Search {
public:
    Search(Board& board, const std::atomic<bool>* cancel, Workspace& workspace)
        : b_(board), cancel_(cancel), counter_(workspace.counter), workspace_(workspace), n_(board.size()) {}

    // The position on the board has two completions or more, `pool` holds some.
    Result level(int depth, CompletionPool& pool);
    // The position on the board has exactly one completion, `only`.
    Result unique(int depth, const Grid& only);
    // The position on the board, 9 x 9, has two completions or more; `met` holds some of them.
    // The level appends the completions it meets and leaves the first ones where they stand.
    // `parent`: the tally of the level above, none at the top.
    // `counted`: when given, the position's tally up to two, already counted, except the slots
    // the parent settles.
    Result levelTallied(int depth, std::vector<Grid>& met, const std::vector<std::int8_t>* parent,
                        const std::vector<std::int8_t>* counted = nullptr);

    CompletionCounter& counter() { return counter_; }

private:
    // A level's phases, in this order, the same on 9 x 9 over the facts of a tally.
    void gatherFacts(LevelFacts& l);
    bool quickCounts(LevelFacts& l);
    std::optional<Result> probePass(LevelFacts& l);
    Result deepPass(LevelFacts& l);
    void gatherFacts(TalliedFacts& f);
    bool quickCounts(TalliedFacts& f);
    std::optional<Result> probePass(TalliedFacts& f);
    Result deepPass(TalliedFacts& f);

    // Counts the completions with v in the k-th cell, up to two, within `budget` branchings when
    // given; those found join the pool. False when cancelled.
    bool countValue(LevelFacts& l, int k, int v, std::optional<long> budget);
    // The trial of v in the k-th cell, run once per level.
    Outcome outcomeOf(LevelFacts& l, int k, int v);
    Outcome outcomeOf(TalliedFacts& f, int k, int v);
    // What the trial of v in the k-th cell gave, noted for the level.
    void noteOutcome(LevelFacts& l, int k, int v, Outcome o);
    // The level below, reached by v in the k-th cell.
    Result descend(LevelFacts& l, int k, int v);

    class ProbeThreads;

    bool cancelled() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }

    void save(int depth) {
        workspace_.snapshot(depth).save(b_);
        clean_ = depth;
        if (count(idle_) <= depth) idle_.resize(toSize(depth + 1));
        at(idle_, depth) = Idle::Unknown;
        quietDepth_ = -1;
    }
    void restore(int depth) {
        if (clean_ != depth) workspace_.snapshot(depth).restore(b_);
        clean_ = depth;
    }

    // Places v in the cell of the position at `depth` and runs the solving loop, unless the
    // loop is known to change nothing after the placement.
    void place(int depth, int cell, int v) {
        restore(depth);
        RASTRIX_ASSERT(holds(b_.Arr[cell % n_][cell / n_].Cand, v));  // an empty cell that allows v
        const bool idle = leavesLoopIdle(depth, cell, v);
        clean_ = -1;
        b_.SetValue(cell % n_, cell / n_, v);
        if (idle) b_.ValueChanged = false;  // as the loop leaves it after a round that places nothing
        else logic::FastAutoSolveSilent(b_, idleAt(depth));
    }
    // Whether the solving loop is known to change nothing once v is placed in the cell of the
    // position at `depth`, which the board holds.
    bool leavesLoopIdle(int depth, int cell, int v) {
        return loopIdleAt(depth) && quietAt(depth).leavesLoopIdle(cell % n_, cell / n_, v);
    }
    // Whether the solving loop changes nothing on the position at `depth`, found out once per
    // level on a copy, which is kept then. The board holds that position.
    // Not on 9 x 9 boards, where a level runs few trials and the loop is short (see
    // bench/README.md, "The search").
    bool loopIdleAt(int depth) {
        Idle& idle = at(idle_, depth);
        if (idle == Idle::Unknown) {
            idle = Idle::No;
            if (!b_.Diagonale && n_ > 9) {
                if (count(idleBoards_) <= depth) idleBoards_.resize(toSize(depth + 1));
                std::unique_ptr<Board>& copy = at(idleBoards_, depth);
                if (!copy) copy = std::make_unique<Board>();
                *copy = b_;
                logic::FastAutoSolveSilent(*copy);
                if (copy->KV == b_.KV && sameCandidates(*copy, b_)) idle = Idle::Yes;
            }
        }
        return idle == Idle::Yes;
    }
    // The position at `depth` when the loop changes nothing there, else none.
    const Board* idleAt(int depth) const {
        return at(idle_, depth) == Idle::Yes ? at(idleBoards_, depth).get() : nullptr;
    }
    // The placements on the position at `depth`, which the board holds.
    const logic::QuietPlacements& quietAt(int depth) {
        if (quietDepth_ != depth) {
            quiet_.load(b_);
            quietDepth_ = depth;
        }
        return quiet_;
    }
    bool sameCandidates(const Board& a, const Board& b) const {
        for (int x = 0; x < n_; ++x)
            for (int y = 0; y < n_; ++y)
                if (a.Arr[x][y].Cand != b.Arr[x][y].Cand) return false;
        return true;
    }
    // The outcome of placing v in the cell of the position at `depth` and running the solving
    // loop. The board holds the position so reached, or still the one at `depth` when the loop
    // is known to change nothing after the placement: the outcome is open then, every empty
    // cell keeping a value (the position at `depth` has a completion, and each peer that loses v
    // keeps two values or more), and the placement is not made at all.
    Outcome trial(int depth, int cell, int v) {
        restore(depth);
        RASTRIX_ASSERT(holds(b_.Arr[cell % n_][cell / n_].Cand, v));  // an empty cell that allows v
        if (leavesLoopIdle(depth, cell, v)) return Outcome::Open;
        clean_ = -1;
        return outcomeOfPlacing(b_, cell, v, idleAt(depth));
    }

    std::vector<OpenCell> openCells() const {
        std::vector<OpenCell> cells;
        openCellsInto(cells);
        return cells;
    }
    void openCellsInto(std::vector<OpenCell>& cells) const {
        cells.clear();
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x)
                if (b_.Arr[x][y].Cand != 0) cells.push_back({y * n_ + x, b_.Arr[x][y].Cand});
    }

    Board& b_;
    const std::atomic<bool>* cancel_;
    CompletionCounter& counter_;
    Workspace& workspace_;
    int n_;
    int clean_ = -1;           // depth whose position the board holds unchanged, or -1
    enum class Idle : std::int8_t { Unknown, Yes, No };
    std::vector<Idle> idle_;   // per depth: whether the solving loop changes nothing there
    std::vector<std::unique_ptr<Board>> idleBoards_;  // per depth: that position, where it does
    logic::QuietPlacements quiet_;  // the placements on the position at quietDepth_ (-1: none)
    int quietDepth_ = -1;
    std::vector<Grid> found_;  // completions a count found, on their way into a pool
    std::vector<std::unique_ptr<CompletionCounter>> helperCounters_;  // a probe pass's helpers'
};

// What the threads of a level's probe pass work on. Thread 0, the search's own, works on the
// search's board and counter; each helper on a board and a counter of its own, the counter
// loaded with the level's position when the helper first needs it.
class Search::ProbeThreads {
public:
    // `quiet`: the solving loop is known to change nothing on the level's position, whose
    // placements the search then holds (quietAt).
    ProbeThreads(Search& search, LevelFacts& l, int helpers, bool quiet)
        : search_(search), l_(l), quiet_(quiet), idle_(search.idleAt(l.depth)), helping_(toSize(helpers)) {
        if (helpers > 0) {
            search.restore(l.depth);
            position_.emplace(search.b_);
        }
        std::vector<std::unique_ptr<CompletionCounter>>& counters = search.helperCounters_;
        while (count(counters) < helpers) counters.push_back(std::make_unique<CompletionCounter>());
    }

    // The thread's counter, loaded with the level's position.
    CompletionCounter& counterOf(int thread) {
        if (thread == 0) {
            if (!l_.counterLoaded) {
                search_.restore(l_.depth);
                search_.counter_.load(search_.b_);
                l_.counterLoaded = true;
            }
            return search_.counter_;
        }
        Helper& h = at(helping_, thread - 1);
        CompletionCounter& counter = *at(search_.helperCounters_, thread - 1);
        if (!h.loaded) {
            counter.load(*position_);
            h.loaded = true;
        }
        return counter;
    }

    // The outcome of v's trial in the cell, on the thread's board.
    Outcome trialOn(int thread, int cell, int v) {
        if (thread == 0) return search_.trial(l_.depth, cell, v);
        const int n = search_.n_;
        if (quiet_ && search_.quiet_.leavesLoopIdle(cell % n, cell / n, v)) return Outcome::Open;
        Board& b = at(helping_, thread - 1).board;
        b = *position_;
        return outcomeOfPlacing(b, cell, v, idle_);
    }

private:
    struct Helper {
        Board board;
        bool loaded = false;
    };

    Search& search_;
    LevelFacts& l_;
    const bool quiet_;
    const Board* const idle_;        // the level's position when the loop changes nothing there
    std::optional<Board> position_;  // the level's position, for the helpers
    std::vector<Helper> helping_;
};

Result Search::level(int depth, CompletionPool& pool) {
    save(depth);
    workspace_.inheritMarks(depth, n_ * n_);
    LevelFacts l(depth, pool, at(workspace_.noCompletion, depth), at(workspace_.hardToCount, depth), openCells(), n_);
    gatherFacts(l);
    if (!quickCounts(l)) return Result::Cancelled;
    if (const std::optional<Result> ended = probePass(l)) return *ended;
    return deepPass(l);
}

// The facts of a level: the values the path has shown to leave no completion, the known
// completions, and those next to them.
void Search::gatherFacts(LevelFacts& l) {
    const int cells = count(l.cells);
    for (int k = 0; k < cells; ++k)
        for (int v : valuesOf(at(l.noCompletion, l.cellOf(k)) & l.candOf(k))) at(l.exact, l.slot(k, v)) = 1;
    l.coverNew();
    for (int i = 0; i < std::min(l.pool.size(), kExpandedPerLevel); ++i) {
        l.pool.expand(i);
        l.coverNew();
    }
    // A value with one known completion: look for a second one next to it.
    for (int k = 0; k < cells; ++k)
        for (int v : valuesOf(l.candOf(k))) {
            if (l.knownAt(k, v) != 1) continue;
            for (int i = 0; i < l.pool.size(); ++i)
                if (at(l.pool[i], l.cellOf(k)) == v) {
                    l.pool.expand(i, l.cellOf(k));
                    break;
                }
            l.coverNew();
        }
}

// Quick counts: values still short of two known completions are counted within a budget;
// the completions found also serve the other values and the levels below. A value the budget
// does not settle is left to its trial, here and on the rest of the path.
bool Search::quickCounts(LevelFacts& l) {
    for (int k = 0; k < count(l.cells); ++k)
        for (int v : valuesOf(l.candOf(k))) {
            if (l.knownAt(k, v) >= 2 || l.isExact(k, v) || holds(at(l.hardToCount, l.cellOf(k)), v)) continue;
            if (!countValue(l, k, v, kQuickCountBudget)) return false;
        }
    return true;
}

// Probe pass: a trial ends on a full board only when exactly one completion has its value and
// the solving loop fills the board after it; the first such trial in the search's order solves
// the board. The counter tells which trials may (CompletionCounter::loopMayFill); a cell's trials
// run only up to its last such value, and a dead end leaves out the rest of the cell's.
//
// The cells do not depend on each other, so a lent worker takes on later cells while the search
// takes their outcomes in its order: what it takes is what it would have found alone (measured:
// bench/README.md, "The search").
std::optional<Result> Search::probePass(LevelFacts& l) {
    const int cells = count(l.cells);
    // The values the counter is asked about: those that may have one completion, whose trial
    // runs the loop (a trial known to leave the loop idle stays open). Whether the loop is idle
    // on the position is found out only when some value needs it.
    const auto unsettled = [&](int k, int v) {
        return l.mayBeOne(k, v) && at(l.outcome, l.slot(k, v)) == Outcome::Unknown;
    };
    bool quiet = false;
    int questions = 0;
    for (int k = 0; k < cells; ++k)
        for (int v : valuesOf(l.candOf(k)))
            if (unsettled(k, v)) {
                if (questions == 0) {
                    restore(l.depth);
                    quiet = loopIdleAt(l.depth);
                    if (quiet) quietAt(l.depth);
                }
                ++questions;
            }
    const auto asked = [&](int k, int v) {
        if (!unsettled(k, v)) return false;
        const int cell = l.cellOf(k);
        return !(quiet && quiet_.leavesLoopIdle(cell % n_, cell / n_, v));
    };
    const int helpers = questions >= probesForAHelper.load(std::memory_order_relaxed) ? threads::borrowWorkers(1) : 0;

    ProbeThreads probeThreads(*this, l, helpers, quiet);
    const auto mayFill = [&](int thread, int k, int v) {
        if (at(l.outcome, l.slot(k, v)) == Outcome::Full) return true;
        return asked(k, v) && probeThreads.counterOf(thread).loopMayFill(l.cellOf(k), v);
    };
    // A cell's trials in the pass's order, each value with its outcome (Unknown: cancelled).
    using Trials = std::vector<std::pair<int, Outcome>>;
    const auto run = [&](int thread, int k) {
        Trials trials;
        Mask filling = 0;
        for (int v : valuesOf(l.candOf(k)))
            if (mayFill(thread, k, v)) filling |= bitOf(v);
        for (int v : valuesOf(l.candOf(k))) {
            if ((filling & ~(bitOf(v) - 1)) == 0) break;
            if (l.knownAt(k, v) >= 2) continue;
            Outcome o = at(l.outcome, l.slot(k, v));
            if (o == Outcome::Unknown && !cancelled()) o = probeThreads.trialOn(thread, l.cellOf(k), v);
            trials.emplace_back(v, o);
            if (o != Outcome::Open) break;
        }
        return trials;
    };
    std::optional<Result> ended;
    const auto take = [&](int k, const Trials& trials) {
        for (const auto& [v, o] : trials) {
            if (o == Outcome::Unknown) {
                ended = Result::Cancelled;
                break;
            }
            if (at(l.outcome, l.slot(k, v)) == Outcome::Unknown) noteOutcome(l, k, v, o);
            if (o == Outcome::Full) {
                trial(l.depth, l.cellOf(k), v);  // fresh: a full board returns at once, on the board
                ended = Result::Solved;
                break;
            }
        }
        return ended ? cells : k + 1;
    };
    threads::takeInOrder<Trials>(cells, helpers, run, take);
    threads::lendWorkers(helpers);
    return ended;
}

// Deep pass: the levels below, in the search's order; only a trial position with a completion
// can succeed.
Result Search::deepPass(LevelFacts& l) {
    for (int k = 0; k < count(l.cells); ++k)
        for (int v : valuesOf(l.candOf(k))) {
            if (!l.anyMayHaveSomeFrom(k, v)) break;
            if (cancelled()) return Result::Cancelled;
            if (l.knownAt(k, v) == 0) {
                if (outcomeOf(l, k, v) == Outcome::DeadEnd) break;
                // A completion next to a known one spares the count. Looked for here, where
                // the search needs it, rather than for every value of the level (see
                // bench/README.md, "The search").
                if (!l.isExact(k, v) && l.pool.reach(l.cellOf(k), v)) l.coverNew();
                if (l.knownAt(k, v) == 0 && !l.isExact(k, v) && !countValue(l, k, v, std::nullopt)) return Result::Cancelled;
                if (l.knownAt(k, v) == 0) continue;
            }
            const Result inner = descend(l, k, v);
            if (inner != Result::GaveUp) return inner;
        }
    restore(l.depth);
    return Result::GaveUp;
}

bool Search::countValue(LevelFacts& l, int k, int v, std::optional<long> budget) {
    if (!l.counterLoaded) {
        restore(l.depth);
        counter_.load(b_);
        l.counterLoaded = true;
    }
    found_.clear();
    const Grid* guide = l.pool.size() > 0 ? &l.pool[l.pool.size() - 1] : nullptr;
    const CountResult r = counter_.count({.limit = 2,
                                          .only = CellValue{l.cellOf(k), v},
                                          .budget = budget,
                                          .cancel = cancel_,
                                          .found = &found_,
                                          .guide = guide,
                                          .satAfter = kSearchBranchingsBeforeSat});
    if (r.cancelled) return false;
    for (Grid& g : found_) l.pool.add(std::move(g));
    l.coverNew();
    if (r.budgetSpent) at(l.hardToCount, l.cellOf(k)) |= bitOf(v);
    else l.markCounted(k, v, r.completions);
    return true;
}

Outcome Search::outcomeOf(LevelFacts& l, int k, int v) {
    const Outcome o = at(l.outcome, l.slot(k, v));
    if (o != Outcome::Unknown) return o;
    noteOutcome(l, k, v, trial(l.depth, l.cellOf(k), v));
    return at(l.outcome, l.slot(k, v));
}

void Search::noteOutcome(LevelFacts& l, int k, int v, Outcome o) {
    at(l.outcome, l.slot(k, v)) = o;
    if (o == Outcome::DeadEnd) l.markNone(k, v);  // a dead end has no completion
}

Result Search::descend(LevelFacts& l, int k, int v) {
    const int cell = l.cellOf(k);
    place(l.depth, cell, v);
    CompletionPool child(b_);
    child.takeFrom(l.pool, cell, v);
    l.covered = 0;  // the pool is empty now; what comes back new is covered then
    Result inner;
    if (l.isExact(k, v) && l.knownAt(k, v) == 1) {
        if (child.size() == 0) {  // dropped for want of room: find it again
            found_.clear();
            counter_.load(b_);
            if (counter_.count({.limit = 1, .cancel = cancel_, .found = &found_}).cancelled) return Result::Cancelled;
            child.add(std::move(found_.front()));
        }
        inner = unique(l.depth + 1, child[0]);
    } else {
        inner = level(l.depth + 1, child);
    }
    l.counterLoaded = false;
    if (inner != Result::GaveUp) return inner;
    child.giveBack(l.pool);
    l.coverNew();
    return Result::GaveUp;
}

Result Search::unique(int depth, const Grid& only) {
    save(depth);
    // A depth holds one level at a time, of whichever kind: the buffers are the depth's.
    LevelBuffers& buffers = workspace_.buffersAt(depth);
    std::vector<OpenCell>& cells = buffers.cells;
    openCellsInto(cells);
    const int open = count(cells);
    std::vector<Outcome>& own = buffers.outcome;
    own.assign(cells.size(), Outcome::Unknown);
    // A cell's own value is reached when no lower candidate ends in a dead end.
    const auto reached = [&](const OpenCell& c, int value) {
        for (int v : valuesOf(c.cand & (bitOf(value) - 1)))
            if (trial(depth, c.cell, v) == Outcome::DeadEnd) return false;
        return true;
    };
    for (int k = 0; k < open; ++k) {
        if (cancelled()) return Result::Cancelled;
        const OpenCell& c = at(cells, k);
        const int v = at(only, c.cell);
        at(own, k) = trial(depth, c.cell, v);
        if (at(own, k) == Outcome::Full && reached(c, v)) {
            restore(depth);
            fillWith(b_, only);
            return Result::Solved;
        }
    }
    for (int k = 0; k < open; ++k) {
        if (at(own, k) != Outcome::Open) continue;
        if (cancelled()) return Result::Cancelled;
        const OpenCell& c = at(cells, k);
        const int v = at(only, c.cell);
        if (!reached(c, v)) continue;
        place(depth, c.cell, v);
        const Result inner = unique(depth + 1, only);
        if (inner != Result::GaveUp) return inner;
    }
    restore(depth);
    return Result::GaveUp;
}

// A 9 x 9 level: counts tally every value's completions up to two, so no other count is asked
// and only the trials whose outcome can matter run: those of values with at most one.
Result Search::levelTallied(int depth, std::vector<Grid>& met, const std::vector<std::int8_t>* parent,
                            const std::vector<std::int8_t>* counted) {
    save(depth);
    TalliedFacts f(depth, met, parent, counted, workspace_.buffersAt(depth));
    gatherFacts(f);
    if (!quickCounts(f)) return Result::Cancelled;
    if (const std::optional<Result> ended = probePass(f)) return *ended;
    return deepPass(f);
}

// The facts of a 9 x 9 level: its open cells, and its tally when the level above counted it,
// with the slots the parent settles taken from the known completions.
void Search::gatherFacts(TalliedFacts& f) {
    openCellsInto(f.cells);
    f.takeOpenCells();
    f.outcome.assign(toSize(f.open * TalliedFacts::kValues), Outcome::Unknown);
    if (f.counted != nullptr) {
        f.tally = *f.counted;
        f.settle(f.tally, f.met);
    }
}

// The counts of a 9 x 9 level, unless the level above counted its tally: every value's
// completions up to two, from counts that tally them.
//
// The deep pass mostly goes down at the first value of the first open cell that has
// completions, so the tally is split there: that cell's values one by one in ascending order,
// each counted for the level below it, up to the first with completions; then the rest of the
// position in one count. The level below that value takes its tally as counted. This level's
// choices are measured in bench/README.md, "The search".
bool Search::quickCounts(TalliedFacts& f) {
    if (f.counted != nullptr) return true;
    const OpenCell& first = at(f.cells, 0);
    // One load serves the counts of every value of the first cell: a count leaves the
    // loaded position as it found it.
    restore(f.depth);
    counter_.load(b_);
    for (int v : valuesOf(first.cand)) {
        std::vector<std::int8_t>& ask = f.firstTally;
        f.knownIn(ask, f.met, first.cell, v, Holding::Value);
        f.leaveSettled(ask);
        for (int w = 0; w < 9; ++w)
            if (w != v) at(ask, first.cell * 9 + w) = 2;
        if (counter_.count({.only = CellValue{first.cell, v}, .cancel = cancel_, .found = &f.met, .tally = &ask}).cancelled)
            return false;
        if (at(ask, first.cell * 9 + v) > 0) {
            f.firstValue = v;
            break;
        }
    }
    // Every completion with a value up to firstValue in the first cell either is known or
    // raises only slots that are at two already.
    const Mask rest = f.firstValue ? first.cand & ~(bitOf(*f.firstValue + 1) - 1) : 0;
    if (rest == 0) {
        f.knownIn(f.tally, f.met);
        return true;
    }
    const int firstValue = *f.firstValue;
    std::vector<std::int8_t>& tally = f.tally;
    // The known completions of each slot the count asks: those without firstValue in the
    // first cell, and those with it as the tally below counted them (it asked every
    // such slot of the other open cells).
    f.knownIn(tally, f.met, first.cell, firstValue, Holding::OtherValue);
    {
        // Added over every slot, the first cell's put back after: a placed cell's slots
        // read two in both, and one loop over all of them runs on whole vector
        // registers.
        std::array<std::int8_t, 9> firstSlots{};
        std::copy_n(tally.begin() + first.cell * 9, 9, firstSlots.begin());
        const std::int8_t* const below = f.firstTally.data();
        std::int8_t* const slots = tally.data();
        for (int i = 0; i < 81 * 9; ++i)
            slots[i] = static_cast<std::int8_t>(
                std::min(2U, static_cast<unsigned>(static_cast<std::uint8_t>(slots[i] + below[i]))));
        std::copy_n(firstSlots.begin(), 9, tally.begin() + first.cell * 9);
    }
    std::array<std::int8_t, 9> firstKnown{};  // the first cell's slots up to firstValue
    std::copy_n(tally.begin() + first.cell * 9, firstValue, firstKnown.begin());
    at(firstKnown, firstValue) = at(f.firstTally, first.cell * 9 + firstValue);
    f.leaveSettled(tally);
    std::fill_n(tally.begin() + first.cell * 9, firstValue + 1, 2);
    restore(f.depth);
    // The counter takes the position with the first cell down to the other values,
    // narrowing the one it holds.
    counter_.loadNarrowed(b_, first.cell, rest);
    if (counter_.count({.cancel = cancel_, .found = &f.met, .tally = &tally}).cancelled) return false;
    std::copy_n(firstKnown.begin(), firstValue + 1, tally.begin() + first.cell * 9);
    f.settle(tally, f.met);
    return true;
}

// Probe pass of a 9 x 9 level: only a trial of a value with one completion can end on a full
// board.
std::optional<Result> Search::probePass(TalliedFacts& f) {
    for (int k = 0; k < f.open; ++k)
        for (int v : valuesOf(at(f.cells, k).cand)) {
            if (!f.oneFrom(k, v)) break;
            if (f.known(k, v) >= 2) continue;
            if (cancelled()) return Result::Cancelled;
            const Outcome o = outcomeOf(f, k, v);
            if (o == Outcome::DeadEnd) break;
            if (o == Outcome::Full) return Result::Solved;
        }
    return std::nullopt;
}

// Deep pass of a 9 x 9 level: only a trial position with a completion can succeed; one without
// may still end the cell as a dead end.
Result Search::deepPass(TalliedFacts& f) {
    for (int k = 0; k < f.open; ++k)
        for (int v : valuesOf(at(f.cells, k).cand)) {
            if (!f.someFrom(k, v)) break;
            if (cancelled()) return Result::Cancelled;
            if (f.known(k, v) == 0) {
                if (outcomeOf(f, k, v) == Outcome::DeadEnd) break;
                continue;
            }
            const int cell = at(f.cells, k).cell;
            place(f.depth, cell, v);
            Result inner;
            // The completions with v in the cell go down for the level below and come back
            // after it, rather than being copied.
            f.below.clear();
            f.from.clear();
            for (int i = 0; i < count(f.met); ++i)
                if (at(at(f.met, i), cell) == v) {
                    f.below.push_back(std::move(at(f.met, i)));
                    f.from.push_back(i);
                }
            if (f.known(k, v) == 1) inner = unique(f.depth + 1, f.below.front());  // that one was met
            else inner = levelTallied(f.depth + 1, f.below, &f.tally, k == 0 && f.firstValue == v ? &f.firstTally : nullptr);
            if (inner != Result::GaveUp) return inner;
            for (int j = 0; j < count(f.from); ++j) at(f.met, at(f.from, j)) = std::move(at(f.below, j));
        }
    restore(f.depth);
    return Result::GaveUp;
}

Outcome Search::outcomeOf(TalliedFacts& f, int k, int v) {
    Outcome& o = f.outcomeAt(k, v);
    if (o == Outcome::Unknown) o = trial(f.depth, at(f.cells, k).cell, v);
    return o;
}

}  // namespace

namespace {

Workspace& threadWorkspace() {
    thread_local Workspace workspace;
    return workspace;
}

// The board's completions counted up to two, some of them in `found`; none when cancelled.
std::optional<int> countUpToTwo(const Board& board, const std::atomic<bool>* cancel, std::vector<Grid>& found) {
    CompletionCounter& counter = threadWorkspace().counter;
    counter.load(board);
    const CountResult r = counter.count({.limit = 2, .cancel = cancel, .found = &found});
    if (r.cancelled) return std::nullopt;
    return r.completions;
}

// The completions a solve meets, handed back to the counter when the solve ends, so that the
// next solve's counts write theirs to the same storage.
struct MetCompletions {
    std::vector<Grid> grids;
    MetCompletions() = default;
    MetCompletions(const MetCompletions&) = delete;
    MetCompletions& operator=(const MetCompletions&) = delete;
    ~MetCompletions() { threadWorkspace().counter.recycle(grids); }
};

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
    Result result;
    if (board.kind() == Kind::Sudoku) {
        result = search.levelTallied(0, found, nullptr);
    } else {
        CompletionPool pool(board);
        for (Grid& g : found) pool.add(std::move(g));
        result = search.level(0, pool);
    }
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

int setProbesForAHelper(int probes) { return probesForAHelper.exchange(probes); }

bool Backtrack(Board& board, const std::atomic<bool>* cancel) {
    if (board.KV <= 0) return true;
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
    MetCompletions met;
    std::vector<Grid>& found = met.grids;
    const std::optional<int> completions = countUpToTwo(board, cancel, found);
    if (!completions) return false;
    if (*completions == 0) return true;
    if (*completions == 1) {
        finishWith(board, found.front());
        return true;
    }
    return searchSeveral(board, cancel, found);
}

bool SolveWithBacktracking(Board& board, const std::atomic<bool>* cancel) {
    if (board.KV <= 0) {
        logic::FastAutoSolveSilent(board);
        return true;
    }
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
    MetCompletions met;
    std::vector<Grid>& found = met.grids;
    const std::optional<int> completions = countUpToTwo(board, cancel, found);
    if (!completions) return false;
    if (*completions == 1) {
        finishWith(board, found.front());
        return true;
    }
    if (*completions == 0) {  // the search would leave the board as the loop leaves it
        logic::FastAutoSolveSilent(board);
        return true;
    }
    ActiveCopy entry;
    entry.save(board);
    const bool changedOnEntry = board.ValueChanged;
    // The loop keeps every completion, so the ones found stay completions of what it leaves
    // and the search needs no second count.
    logic::FastAutoSolveSilent(board);
    if (board.KV > 0 && !searchSeveral(board, cancel, found)) {
        entry.restore(board);
        board.ValueChanged = changedOnEntry;
        return false;
    }
    return true;
}

}  // namespace rastrix::search

#pragma once
// A fast exact counter of the completions of a position: depth-first search over bit masks with
// naked and hidden singles, restricted to each empty cell's current candidates and keeping the
// diagonal rule when it is on. A completion is a full grid that keeps every rule, agrees with
// every placed value and gives each empty cell one of its current candidates.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/board.hpp"

namespace rastrix {

namespace counting {
class SatPortfolio;
class SatSplit;
}

inline constexpr int MaxCells = (MaxVal + 1) * (MaxVal + 1);

// Values of a full grid of the active square, cell y * N + x.
using Grid = std::vector<std::int8_t>;

enum class BranchOrder {
    MostConstrained,  // fewest candidates first: fastest
    RowOrder,         // first open cell in row order, values ascending: completions come in row order
};

// One question to the counter about the position it holds: how many completions, up to `limit`,
// optionally only those with `value` in `cell`.
struct CountRequest {
    int limit = 1;
    BranchOrder order = BranchOrder::MostConstrained;
    int cell = -1;   // y * N + x; with cell >= 0 only completions holding `value` there count
    int value = -1;
    long budget = -1;                           // branchings the count may take; < 0: no limit
    const std::atomic<bool>* cancel = nullptr;  // the count stops soon after *cancel becomes true
    std::vector<Grid>* found = nullptr;         // each completion found is appended when given
    // 16 x 16 and 25 x 25, fewest-values order: when given, a full grid whose value each branching
    // tries first, so that completions like it come early. The count stays exact.
    const Grid* guide = nullptr;
    // 16 x 16 and 25 x 25, without a budget: at most this many branchings of the bit-mask search
    // before the count goes to the satisfiability solver (< 0: as setBranchingsBeforeSat says).
    long satAfter = -1;
    // 9 x 9 only: when given, per slot cell * 9 + value, how many completions hold the value in
    // that cell, up to two. It starts from what the caller put there (81 * 9 slots): the
    // completions already in `found`, which the count then does not tally again, and 2 in every
    // slot the caller needs no answer for. The count skips every part of the search whose
    // completions could raise no slot below two, ignores `limit`, and reports how many new
    // completions it met (each appended to `found`).
    std::vector<std::int8_t>* tally = nullptr;
};

// The answer. `completions` is exact unless the budget was spent or the count was cancelled;
// it then counts the completions found before that.
struct CountResult {
    int completions = 0;
    bool budgetSpent = false;
    bool cancelled = false;

    bool exact() const { return !budgetSpent && !cancelled; }
};

// Loads a position once and answers any number of requests about it; the work that every request
// shares (the loaded position with the rules applied) is done once per load.
//
// On 16 x 16 and 25 x 25 boards a count without a budget that the bit-mask search does not settle
// quickly goes on with satisfiability solvers (solver/sat_portfolio.hpp), which keep what they have
// learnt for the later positions of the same search; its completions come in no particular order.
// Such a count is split over the workers lent to it (solver/spare_workers.hpp, solver/sat_split.hpp).
class CompletionCounter {
public:
    CompletionCounter();
    ~CompletionCounter();
    CompletionCounter(const CompletionCounter&) = delete;
    CompletionCounter& operator=(const CompletionCounter&) = delete;

    // Takes the position of the board (its kind, its diagonal rule, values and candidates).
    void load(const Board& board);
    // Like load(board) with the empty cell's candidates narrowed to `keep`, where `board` is the
    // position of the last load. On 9 x 9 the loaded position is narrowed where it stands.
    void loadNarrowed(const Board& board, int cell, Mask keep);

    CountResult count(const CountRequest& request);

    // 16 x 16 and 25 x 25: whether the solving loop could leave the loaded position, with `value`
    // placed in the empty `cell`, full. False only when rules that every step of the loop follows
    // from (naked and hidden singles, locked candidates, naked pairs and triples), applied to a
    // standstill, leave an open cell or a cell without values: the loop then leaves an open cell
    // too, or a dead end. True on 9 x 9 boards, where it is not worked out.
    bool loopMayFill(int cell, int value);

    // Takes back completions the caller no longer needs, so that later counts on 9 x 9 boards
    // write theirs to the same storage; `grids` ends empty.
    void recycle(std::vector<Grid>& grids);

    // The search for one kind; defined with the counter.
    class Engine;

private:
    template <class Solvers>
    void handTo(Solvers& solvers) const;
    CountResult countOnSat(const CountRequest& request);

    std::unique_ptr<Engine> engines_[3];
    Engine* active_ = nullptr;
    int bw_ = 3;  // block width of the last load
    std::unique_ptr<counting::SatPortfolio> sat_;
    std::unique_ptr<counting::SatSplit> split_;
    int satSolversBuilt_ = 0;
};

// Branchings the bit-mask search may take on a 16 x 16 or 25 x 25 count without a budget before
// the count goes to the satisfiability solver; process-wide. 0 sends every such count there.
// Returns the number it replaces.
long setBranchingsBeforeSat(long branchings);

// Satisfiability solvers, each set up another way, that race on such a count (solver/
// sat_portfolio.hpp) instead of splitting it; process-wide, at least 1. The solvers beyond the
// first run on workers lent to the count (solver/spare_workers.hpp), as many as there are. Taken
// by each counter when it next hands a count over. Returns the number it replaces.
int setSatSolvers(int solvers);

}  // namespace rastrix

#pragma once
// A fast exact counter of the completions of a position: depth-first search over bit masks with
// naked and hidden singles, restricted to each empty cell's current candidates and keeping the
// diagonal rule when it is on. A completion is a full grid that keeps every rule, agrees with
// every placed value and gives each empty cell one of its current candidates.

#include <array>
#include <memory>
#include <vector>

#include "board/board.hpp"
#include "solver/counting/count_request.hpp"

namespace rastrix {

namespace counting {
class CounterEngine;
}
namespace sat {
class SatEngine;
class SatSplit;
}

// What a count is asked and answers, under the names the counter's users know.
using counting::BranchOrder;
using counting::CellValue;
using counting::CountRequest;
using counting::CountResult;
using counting::Grid;
using counting::MaxCells;

// Loads a position once and answers any number of requests about it; the work that every request
// shares (the loaded position with the rules applied) is done once per load.
//
// On 16 x 16 and 25 x 25 boards a count without a budget that the bit-mask search does not settle
// quickly goes on with satisfiability solvers (solver/sat/sat_engine.hpp), which keep what they
// have learnt for the later positions of the same search; its completions come in no particular
// order. Such a count is split over the workers lent to it (solver/threads/spare_workers.hpp,
// solver/sat/sat_split.hpp).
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

private:
    template <class Solvers>
    void handTo(Solvers& solvers) const;
    CountResult countOnSat(const CountRequest& request);

    std::array<std::unique_ptr<counting::CounterEngine>, kKinds.size()> engines_;  // by kind
    counting::CounterEngine* active_ = nullptr;
    Kind kind_ = Kind::Sudoku;  // of the last load
    std::unique_ptr<sat::SatEngine> sat_;
    std::unique_ptr<sat::SatSplit> split_;
};

// Branchings the bit-mask search may take on a 16 x 16 or 25 x 25 count without a budget before
// the count goes to the satisfiability solver; process-wide. 0 sends every such count there.
// Returns the number it replaces.
long setBranchingsBeforeSat(long branchings);

}  // namespace rastrix

#include "solver/logic_loop.hpp"

#include <string>

#include "solver/loop_iteration.hpp"

namespace rastrix {

namespace {

// One iteration's passes; returns true when the iteration placed nothing and found the
// board unfinished, the only moment a dead end is worth testing.
bool runIteration(Board& b) {
    return loopIteration(b, [&b](LoopStage, LoopPass pass) { runLoopPass(b, pass); });
}

template <class OnStall>
void solveLoop(Board& b, OnStall onStall) {
    for (int iteration = 1;; ++iteration) {
        if (runIteration(b)) onStall();
        if (iteration >= kMaxLoopIterations || !b.ValueChanged) return;
    }
}

}  // namespace

void FastAutoSolve(Board& b, const LogicOptions& options, DebugList& debug) {
    solveLoop(b, [&] {
        if (!options.backtrackSelected && b.contradiction())
            debug.push_back("FastAutoSolve, Error: Puzzle #" + std::to_string(options.puzzleNr) +
                            " is not a true sudoku-puzzle");
    });
}

void FastAutoSolveSilent(Board& b) {
    solveLoop(b, [] {});
}

}  // namespace rastrix

#include "solver/logic_loop.hpp"

#include <string>

#include "solver/techniques.hpp"

namespace rastrix {

namespace {

constexpr int kMaxIterations = 21;

// One iteration's passes; returns true when the iteration placed nothing and found the
// board unfinished, the only moment a dead end is worth testing.
bool runIteration(Board& b) {
    b.ValueChanged = false;
    if (b.KV <= 0) return false;
    blockPass(b);
    rowColPass(b);
    blockPass(b);
    if (b.ValueChanged || b.KV <= 0) return false;
    if (b.Diagonale) {
        b.xDoku();
        blockPass(b);
    }
    if (b.ValueChanged) return false;
    twinPass(b);
    rowColPass(b);
    blockPass(b);
    return !b.ValueChanged;
}

template <class OnStall>
void solveLoop(Board& b, OnStall onStall) {
    for (int iteration = 1;; ++iteration) {
        if (runIteration(b)) onStall();
        if (iteration >= kMaxIterations || !b.ValueChanged) return;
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

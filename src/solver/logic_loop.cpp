#include "solver/logic_loop.hpp"

#include <string>

#include "solver/loop_iteration.hpp"

namespace rastrix {

namespace {

// The loop with every pass run as it is; onStall runs after an iteration that placed nothing
// and found the board unfinished, the only moment a dead end is worth testing.
template <class OnStall>
void solveLoop(Board& b, OnStall onStall) {
    runLoop(
        b, [&b](LoopStage, LoopPass pass) { runLoopPass(b, pass); },
        [&](bool stalled) {
            if (stalled) onStall();
        });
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

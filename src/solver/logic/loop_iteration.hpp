#pragma once
// One iteration of the logical solving loop, stage by stage, for the loop itself and for the
// callers that follow its steps (the hint).

#include "board/board.hpp"
#include "solver/logic/techniques.hpp"

namespace rastrix::logic {

inline constexpr int kMaxLoopIterations = 21;

enum class LoopStage {
    Singles,   // block, row/column, block
    Diagonal,  // the diagonal rule's narrowing, then block; only with the rule on
    Pairs,     // pairs and triples, then row/column, block
};

enum class LoopPass { Block, RowCol, Diagonal, Twin };

// `idle`: as for the passes (techniques.hpp); the diagonal rule's pass takes no such position.
inline void runLoopPass(Board& b, LoopPass pass, const IdlePosition* idle = nullptr) {
    switch (pass) {
        case LoopPass::Block: blockPass(b, idle); break;
        case LoopPass::RowCol: rowColPass(b, idle); break;
        case LoopPass::Diagonal: b.xDoku(); break;
        case LoopPass::Twin: twinPass(b, idle); break;
    }
}

// Runs one iteration: clears ValueChanged and, while the board has empty cells, calls
// run(stage, pass) for each pass in order (run is expected to run it, e.g. with runLoopPass).
// A stage runs only when the stages before it placed nothing. Returns true when the iteration
// placed nothing and left the board unfinished.
template <class RunPass>
bool loopIteration(Board& b, RunPass&& run) {
    b.ValueChanged = false;
    if (b.KV <= 0) return false;
    run(LoopStage::Singles, LoopPass::Block);
    run(LoopStage::Singles, LoopPass::RowCol);
    run(LoopStage::Singles, LoopPass::Block);
    if (b.ValueChanged || b.KV <= 0) return false;
    if (b.Diagonale) {
        run(LoopStage::Diagonal, LoopPass::Diagonal);
        run(LoopStage::Diagonal, LoopPass::Block);
    }
    if (b.ValueChanged) return false;
    run(LoopStage::Pairs, LoopPass::Twin);
    run(LoopStage::Pairs, LoopPass::RowCol);
    run(LoopStage::Pairs, LoopPass::Block);
    return !b.ValueChanged;
}

// The whole loop: iterations until one places nothing or kMaxLoopIterations have run. Each
// iteration runs its passes through run, as loopIteration does; afterwards done(stalled) sees
// it, stalled being loopIteration's result and b.ValueChanged telling whether it placed values.
template <class RunPass, class IterationDone>
void runLoop(Board& b, RunPass&& run, IterationDone&& done) {
    for (int iteration = 1;; ++iteration) {
        done(loopIteration(b, run));
        if (iteration >= kMaxLoopIterations || !b.ValueChanged) return;
    }
}

}  // namespace rastrix::logic

#include "solver/logic_loop.hpp"

#include <cstdint>
#include <string>

#include "board/block_edge.hpp"
#include "solver/loop_iteration.hpp"

namespace rastrix {

namespace {

// The sum of the active cells' candidate masks. The passes only take candidates away (a placed
// cell loses all of its own), so within one run of the loop the sum falls with every change
// of the board and stays the same only while the board does.
std::uint64_t candidateSum(const Board& b) {
    std::uint64_t sum = 0;
    withBlockEdge(b.BW, [&]<int bw>() {
        for (int x = 0; x < bw * bw; ++x)
            for (int y = 0; y < bw * bw; ++y) sum += b.Arr[x][y].Cand;
    });
    return sum;
}

// The loop with every pass run as it is; onStall runs after an iteration that placed nothing
// and found the board unfinished, the only moment a dead end is worth testing. A pass that
// changed nothing is not run again on the same board: it would change nothing again.
template <class OnStall>
void solveLoop(Board& b, OnStall onStall, const Board* idle = nullptr) {
    constexpr std::uint64_t kNever = ~std::uint64_t{0};
    std::uint64_t unchangedAt[4] = {kNever, kNever, kNever, kNever};  // per LoopPass
    std::uint64_t now = candidateSum(b);
    runLoop(
        b,
        [&](LoopStage, LoopPass pass) {
            std::uint64_t& unchanged = unchangedAt[static_cast<int>(pass)];
            if (unchanged == now) return;
            runLoopPass(b, pass, idle);
            const std::uint64_t after = candidateSum(b);
            if (after == now) unchanged = now;
            now = after;
        },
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

void FastAutoSolveSilent(Board& b, const Board* idle) {
    solveLoop(b, [] {}, idle);
}

}  // namespace rastrix

#include "solver/logic/logic_loop.hpp"

#include <cstdint>
#include <optional>
#include <string>

#include "board/block_edge.hpp"
#include "board/indexing.hpp"
#include "solver/logic/loop_iteration.hpp"

namespace rastrix::logic {

namespace {

// The sum of the active cells' candidate masks. The passes only take candidates away (a placed
// cell loses all of its own), so within one run of the loop the sum falls with every change
// of the board and stays the same only while the board does.
std::uint64_t candidateSum(const Board& b) {
    std::uint64_t sum = 0;
    withBlockEdge(b.BW(), [&]<int bw>() {
        for (int x = 0; x < bw * bw; ++x)
            for (int y = 0; y < bw * bw; ++y) sum += b.Arr[x][y].Cand;
    });
    return sum;
}

// candidateSum, and at the same time the cells whose candidates differ from the idle position's,
// in one sweep instead of a look at every unit by each pass. Taken at the start and
// after each pass that worked on a unit (see bench/README.md, "Logic on 25 x 25").
std::uint64_t candidateSumAndChanges(const Board& b, IdlePosition& idle) {
    std::uint64_t sum = 0;
    idle.rowCells.fill(0);
    withBlockEdge(b.BW(), [&]<int bw>() {
        for (int x = 0; x < bw * bw; ++x) {
            std::uint32_t rows = 0;  // of column x
            for (int y = 0; y < bw * bw; ++y) {
                const Mask cand = b.Arr[x][y].Cand;
                sum += cand;
                if (cand != idle.board.Arr[x][y].Cand) {
                    rows |= std::uint32_t{1} << y;
                    at(idle.rowCells, y) |= std::uint32_t{1} << x;
                }
            }
            at(idle.columnCells, x) = rows;
        }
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
    std::optional<IdlePosition> changes;
    if (idle != nullptr) changes.emplace(IdlePosition{*idle});
    std::uint64_t now = changes ? candidateSumAndChanges(b, *changes) : candidateSum(b);
    runLoop(
        b,
        [&](LoopStage, LoopPass pass) {
            std::uint64_t& unchanged = unchangedAt[static_cast<int>(pass)];
            if (unchanged == now) return;
            std::uint64_t after = now;
            if (!changes) {
                runLoopPass(b, pass);
                after = candidateSum(b);
            } else {
                changes->workedOn = false;
                runLoopPass(b, pass, &*changes);
                // A pass that passed every unit by changed nothing.
                if (changes->workedOn) after = candidateSumAndChanges(b, *changes);
            }
            if (after == now) unchanged = now;
            now = after;
        },
        [&](bool stalled) {
            if (stalled) onStall();
        });
}

}  // namespace

void FastAutoSolve(Board& b, const DeadEndReport& report, DebugList& debug) {
    solveLoop(b, [&] {
        if (!report.silent && b.contradiction())
            debug.push_back("FastAutoSolve, Error: Puzzle #" + std::to_string(report.puzzleNumber) +
                            " is not a true sudoku-puzzle");
    });
}

void FastAutoSolveSilent(Board& b, const Board* idle) {
    solveLoop(b, [] {}, idle);
}

}  // namespace rastrix::logic

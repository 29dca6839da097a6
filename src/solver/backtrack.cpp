#include "solver/backtrack.hpp"

#include <memory>
#include <vector>

#include "board/grid_check.hpp"
#include "solver/completions.hpp"
#include "solver/logic_loop.hpp"

namespace rastrix {

namespace {

enum class Level { Solved, GaveUp, Cancelled };

class Search {
public:
    Search(Board& board, const std::atomic<bool>* cancel)
        : b_(board), cancel_(cancel), snapshots_(static_cast<std::size_t>(board.KV) + 1) {}

    Level level(std::size_t depth) {
        Board& snapshot = snapshots_[depth];
        snapshot = b_;
        for (int pass = 0; pass < 2; ++pass) {
            for (int y = 0; y <= b_.LV; ++y)
                for (int x = 0; x <= b_.LV; ++x) {
                    const Mask cand = b_.Arr[x][y].Cand;
                    for (int v = 0; v <= b_.LV; ++v) {
                        if (!holds(cand, v)) continue;
                        if (cancelled()) return restore(snapshot, Level::Cancelled);
                        b_.SetValue(x, y, v);
                        FastAutoSolveSilent(b_);
                        if (deadEnd()) {
                            restore(snapshot, Level::GaveUp);
                            break;
                        }
                        if (b_.KV == 0) return Level::Solved;
                        if (pass == 1) {
                            const Level inner = level(depth + 1);
                            if (inner != Level::GaveUp) return inner;
                        }
                        restore(snapshot, Level::GaveUp);
                    }
                }
        }
        return restore(snapshot, Level::GaveUp);
    }

private:
    bool cancelled() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }

    // A cell without candidates, or a full board with a value twice on a diagonal.
    bool deadEnd() const { return b_.contradiction() || (b_.KV == 0 && !isSolvedGrid(b_)); }

    Level restore(const Board& snapshot, Level outcome) {
        const bool changed = b_.ValueChanged;
        b_ = snapshot;
        b_.ValueChanged = changed;
        return outcome;
    }

    Board& b_;
    const std::atomic<bool>* cancel_;
    std::vector<Board> snapshots_;
};

}  // namespace

bool Backtrack(Board& board, const std::atomic<bool>* cancel) {
    if (board.KV <= 0) return true;
    const Board entry = board;
    const Level outcome = Search(board, cancel).level(0);
    if (outcome == Level::Cancelled) {
        board = entry;
        return false;
    }
    if (outcome == Level::Solved) {
        board.ValueChanged = false;
        return true;
    }
    board = entry;
    Grid grid;
    if (firstCompletion(board, grid)) {
        fillFrom(board, grid);
        board.ValueChanged = false;
    }
    return true;
}

}  // namespace rastrix

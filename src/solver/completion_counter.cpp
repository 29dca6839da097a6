#include "solver/completion_counter.hpp"

#include "solver/counter_engine.hpp"
#include "solver/kind_engine.hpp"
#include "solver/sudoku_engine.hpp"

namespace rastrix {

CompletionCounter::CompletionCounter(const std::atomic<bool>* cancel) : cancel_(cancel) {}
CompletionCounter::~CompletionCounter() = default;

void CompletionCounter::load(const Board& board) {
    const int index = board.BW - 3;
    std::unique_ptr<Engine>& e = engines_[index];
    if (!e) {
        if (board.BW == 3) e = std::make_unique<counting::SudokuEngine>();
        else if (board.BW == 4) e = std::make_unique<counting::KindEngine<4>>();
        else e = std::make_unique<counting::KindEngine<5>>();
    }
    active_ = e.get();
    active_->cancel = cancel_;
    active_->load(board);
}

int CompletionCounter::count(int limit, BranchOrder order, int cell, int value, std::vector<Grid>* found, long maxNodes) {
    return active_->count(limit, order, cell, value, found, maxNodes);
}

bool CompletionCounter::cancelled() const { return active_ != nullptr && active_->cancelled; }

}  // namespace rastrix

#include "solver/completion_counter.hpp"

#include "solver/counter_engine.hpp"
#include "solver/kind_engine.hpp"
#include "solver/sudoku_engine.hpp"

namespace rastrix {

CompletionCounter::CompletionCounter() = default;
CompletionCounter::~CompletionCounter() = default;

void CompletionCounter::load(const Board& board) {
    std::unique_ptr<Engine>& e = engines_[board.BW - 3];
    if (!e) {
        if (board.BW == 3) e = std::make_unique<counting::SudokuEngine>();
        else if (board.BW == 4) e = std::make_unique<counting::KindEngine<4>>();
        else e = std::make_unique<counting::KindEngine<5>>();
    }
    active_ = e.get();
    active_->load(board);
}

CountResult CompletionCounter::count(const CountRequest& request) { return active_->count(request); }

}  // namespace rastrix

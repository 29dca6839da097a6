#include "solver/completion_counter.hpp"

#include <atomic>

#include "solver/counter_engine.hpp"
#include "solver/kind_engine.hpp"
#include "solver/sat_engine.hpp"
#include "solver/sudoku_engine.hpp"

namespace rastrix {

namespace {

// Branchings the bit-mask search may take on a 16 x 16 or 25 x 25 count before the count goes to
// the satisfiability solver. Chosen by hand, not compared with other values: the nine
// alphadoku_25x25 puzzles stay on the bit-mask search (23-59 ms each with `rastrix-cli solve
// --list --backtrack`, as before this limit), the sixteen frisch_25x25 ones go on to the solver.
constexpr long kBitMaskFirst = 20000;
std::atomic<long> branchingsBeforeSat{kBitMaskFirst};

}  // namespace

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
    satActive_ = board.BW > 3;
    if (satActive_) {
        if (!sat_) sat_ = std::make_unique<counting::SatEngine>();
        sat_->load(board);
    }
}

void CompletionCounter::loadNarrowed(const Board& board, int cell, Mask keep) {
    if (active_ != nullptr && active_ == engines_[0].get() && board.BW == 3) {
        static_cast<counting::SudokuEngine*>(active_)->narrow(cell, keep);
        return;
    }
    Board narrowed = board;
    narrowed.Arr[cell % narrowed.size()][cell / narrowed.size()].Cand &= keep;
    load(narrowed);
}

CountResult CompletionCounter::count(const CountRequest& request) {
    if (!satActive_ || request.order != BranchOrder::MostConstrained || request.budget >= 0) return active_->count(request);
    CountRequest quick = request;
    quick.budget = branchingsBeforeSat.load(std::memory_order_relaxed);
    const std::size_t foundBefore = request.found != nullptr ? request.found->size() : 0;
    const CountResult r = active_->count(quick);
    if (!r.budgetSpent) return r;
    if (request.found != nullptr) request.found->resize(foundBefore);
    return sat_->count(request);
}

long setBranchingsBeforeSat(long branchings) { return branchingsBeforeSat.exchange(branchings); }

}  // namespace rastrix

#include "solver/completion_counter.hpp"

#include <algorithm>
#include <atomic>

#include "board/contract.hpp"
#include "solver/counting/counter_engine.hpp"
#include "solver/counting/kind_engine.hpp"
#include "solver/counting/sudoku_engine.hpp"
#include "solver/sat/sat_engine.hpp"
#include "solver/sat/sat_split.hpp"
#include "solver/threads/spare_workers.hpp"
#include "solver/tuning.hpp"

namespace rastrix {

namespace {

// Branchings the bit-mask search may take on a 16 x 16 or 25 x 25 count before the count goes to
// the satisfiability solver (solver/tuning.hpp).
std::atomic<long> branchingsBeforeSat{tuning::kBranchingsBeforeSat};

}  // namespace

CompletionCounter::CompletionCounter() = default;
CompletionCounter::~CompletionCounter() = default;

void CompletionCounter::load(const Board& board) {
    std::unique_ptr<counting::CounterEngine>& e = at(engines_, static_cast<int>(board.kind()));
    if (!e) {
        switch (board.kind()) {
            case Kind::Sudoku: e = std::make_unique<counting::SudokuEngine>(); break;
            case Kind::Tetradoku: e = std::make_unique<counting::KindEngine<4>>(); break;
            case Kind::Pentadoku: e = std::make_unique<counting::KindEngine<5>>(); break;
        }
    }
    active_ = e.get();
    active_->load(board);
    kind_ = board.kind();
}

// The position goes to the satisfiability solvers only here, from the bit-mask engine that holds
// it: most loads never need them.
template <class Solvers>
void CompletionCounter::handTo(Solvers& solvers) const {
    if (kind_ == Kind::Tetradoku) {
        const auto& bits = static_cast<const counting::KindEngine<4>&>(*active_);
        solvers.load(facts(kind_).edge, bits.loadedDiagonal(), bits.loadedPosition());
    } else {
        const auto& bits = static_cast<const counting::KindEngine<5>&>(*active_);
        solvers.load(facts(kind_).edge, bits.loadedDiagonal(), bits.loadedPosition());
    }
}

// The count runs on the calling thread and the workers lent to it, split over them; on one
// solver when none is lent. (One solver per thread: solvers racing on a count paid less than their
// processor time, see bench/README.md, "The counter's hand-over".)
CountResult CompletionCounter::countOnSat(const CountRequest& request) {
    const int helpers = threads::borrowWorkers(sat::SatSplit::kMostThreads - 1);
    CountResult r;
    if (helpers > 0) {
        if (!split_) split_ = std::make_unique<sat::SatSplit>(sat::SatSplit::usualSetup());
        handTo(*split_);
        r = split_->count(request, 1 + helpers);
    } else {
        if (!sat_) sat_ = std::make_unique<sat::SatEngine>(sat::SatEngine::usualSetup());
        handTo(*sat_);
        r = sat_->count(request);
    }
    threads::lendWorkers(helpers);
    return r;
}

void CompletionCounter::loadNarrowed(const Board& board, int cell, Mask keep) {
    RASTRIX_ASSERT(active_ != nullptr && board.kind() == kind_);  // the board of the last load
    RASTRIX_ASSERT(cell >= 0 && cell < board.size() * board.size());
    RASTRIX_ASSERT(board.Arr[cell % board.size()][cell / board.size()].Value < 0);  // an empty cell
    if (active_ != nullptr && active_ == engines_[0].get() && board.kind() == Kind::Sudoku) {
        static_cast<counting::SudokuEngine*>(active_)->narrow(cell, keep);
        return;
    }
    Board narrowed = board;
    narrowed.Arr[cell % narrowed.size()][cell / narrowed.size()].Cand &= keep;
    load(narrowed);
}

void CompletionCounter::recycle(std::vector<Grid>& grids) {
    if (engines_[0]) static_cast<counting::SudokuEngine&>(*engines_[0]).takeBack(grids);
    grids.clear();
}

CountResult CompletionCounter::count(const CountRequest& request) {
    RASTRIX_ASSERT(active_ != nullptr);  // a position was loaded
    const int n = facts(kind_).edge;
    RASTRIX_ASSERT(!request.only || (request.only->cell >= 0 && request.only->cell < n * n && request.only->value >= 0 &&
                                     request.only->value < n));
    RASTRIX_ASSERT(!request.budget || *request.budget >= 0);
    RASTRIX_ASSERT(!request.satAfter || *request.satAfter >= 0);
    RASTRIX_ASSERT(request.tally == nullptr || (kind_ == Kind::Sudoku && request.tally->size() == 81 * 9));
    if (kind_ == Kind::Sudoku || request.order != BranchOrder::MostConstrained || request.budget) return active_->count(request);
    CountRequest quick = request;
    quick.budget = branchingsBeforeSat.load(std::memory_order_relaxed);
    if (request.satAfter) quick.budget = std::min(*quick.budget, *request.satAfter);
    const std::size_t foundBefore = request.found != nullptr ? request.found->size() : 0;
    const CountResult r = active_->count(quick);
    if (!r.budgetSpent) return r;
    if (request.found != nullptr) request.found->resize(foundBefore);
    return countOnSat(request);
}

bool CompletionCounter::loopMayFill(int cell, int value) { return active_->loopMayFill(cell, value); }

long setBranchingsBeforeSat(long branchings) { return branchingsBeforeSat.exchange(branchings); }

}  // namespace rastrix

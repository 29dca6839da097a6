#pragma once
// What every search behind the counter (solver/completion_counter.hpp) offers, one implementation
// per kind and the satisfiability back end, and what they share.

#include <atomic>
#include <cstdint>
#include <vector>

#include "board/bits.hpp"
#include "board/board.hpp"
#include "board/indexing.hpp"
#include "solver/counting/count_request.hpp"
#include "solver/tuning.hpp"

namespace rastrix::counting {

using Cand = std::uint32_t;

class CounterEngine {
public:
    virtual ~CounterEngine() = default;
    virtual void load(const Board& board) = 0;
    virtual CountResult count(const CountRequest& request) = 0;
    // See CompletionCounter::loopMayFill; an engine without the rules for it cannot tell.
    virtual bool loopMayFill(int /*cell*/, int /*value*/) { return true; }

protected:
    // What one count keeps while it runs, the same for every kind.
    void begin(const CountRequest& request) {
        limit_ = request.limit;
        found_ = 0;
        order_ = request.order;
        out_ = request.found;
        guide_ = request.guide;
        cancel_ = request.cancel;
        limited_ = request.budget.has_value();
        nodesLeft_ = request.budget.value_or(0);
        spent_ = false;
        cancelled_ = false;
    }
    CountResult result() const { return {found_, spent_, cancelled_}; }
    // Reads the cancel flag at every kPollsPerRead-th call only.
    bool pollCancel() {
        if (cancel_ == nullptr || ++polls_ % kPollsPerRead != 0) return cancelled_;
        if (cancel_->load(std::memory_order_relaxed)) cancelled_ = true;
        return cancelled_;
    }
    // Takes one branching from the budget; false when none was left.
    // Once it is spent, the count ends and the branchings it still takes on its way out are free.
    bool spendBranching() {
        if (!limited_ || --nodesLeft_ >= 0) return true;
        limited_ = false;
        spent_ = true;
        return false;
    }
    bool done() const { return found_ >= limit_ || cancelled_ || spent_; }

    int limit_ = 0;
    int found_ = 0;
    BranchOrder order_ = BranchOrder::MostConstrained;
    std::vector<Grid>* out_ = nullptr;
    const Grid* guide_ = nullptr;

private:
    // A count ends within a few hundred branchings of a cancel (solver/tuning.hpp).
    static constexpr unsigned kPollsPerRead = tuning::kBranchingsPerCancelRead;

    const std::atomic<bool>* cancel_ = nullptr;
    bool cancelled_ = false;
    unsigned polls_ = 0;
    bool limited_ = false;  // the count has a budget, not spent yet
    long nodesLeft_ = 0;    // what is left of it
    bool spent_ = false;    // the budget ran out
};

}  // namespace rastrix::counting

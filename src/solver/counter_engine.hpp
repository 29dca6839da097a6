#pragma once
// The search behind CompletionCounter, one implementation per kind, and what they share.

#include <atomic>
#include <cstdint>
#include <vector>

#include "board/board.hpp"
#include "solver/completion_counter.hpp"

namespace rastrix {

class CompletionCounter::Engine {
public:
    virtual ~Engine() = default;
    virtual void load(const Board& board) = 0;
    virtual int count(int limit, BranchOrder order, int cell, int value, std::vector<Grid>* found, long maxNodes) = 0;
    bool cancelled = false;
    const std::atomic<bool>* cancel = nullptr;

protected:
    // What one count keeps while it runs, the same for every kind.
    void begin(int limit, BranchOrder order, std::vector<Grid>* found, long maxNodes) {
        limit_ = limit;
        found_ = 0;
        order_ = order;
        out_ = found;
        nodesLeft_ = maxNodes;
        cancelled = false;
    }
    // The count's result: the completions found, or -1 once the branching budget is spent.
    int result() const { return nodesLeft_ == -2 ? -1 : found_; }
    bool pollCancel() {
        if (cancel == nullptr || ++polls_ % 256 != 0) return cancelled;
        if (cancel->load(std::memory_order_relaxed)) cancelled = true;
        return cancelled;
    }
    // Takes one branching from the budget; false when none was left.
    bool spendBranching() {
        if (nodesLeft_ < 0 || --nodesLeft_ >= 0) return true;
        nodesLeft_ = -2;
        return false;
    }
    bool done() const { return found_ >= limit_ || cancelled || nodesLeft_ == -2; }

    int limit_ = 0;
    int found_ = 0;
    BranchOrder order_ = BranchOrder::MostConstrained;
    std::vector<Grid>* out_ = nullptr;

private:
    unsigned polls_ = 0;
    long nodesLeft_ = -1;  // -1: no limit; -2: limit reached
};

namespace counting {

using Cand = std::uint32_t;

inline constexpr int countBits(Cand c) {
    c = c - ((c >> 1) & 0x55555555U);
    c = (c & 0x33333333U) + ((c >> 2) & 0x33333333U);
    c = (c + (c >> 4)) & 0x0F0F0F0FU;
    return static_cast<int>((c * 0x01010101U) >> 24);
}
inline constexpr bool single(Cand c) { return (c & (c - 1)) == 0; }

}  // namespace counting

}  // namespace rastrix

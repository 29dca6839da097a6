#pragma once
// A fast exact counter of the completions of a position: depth-first search over bit masks with
// naked and hidden singles, restricted to each empty cell's current candidates and keeping the
// diagonal rule when it is on. A completion is a full grid that keeps every rule, agrees with
// every placed value and gives each empty cell one of its current candidates.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/board.hpp"

namespace rastrix {

inline constexpr int MaxCells = (MaxVal + 1) * (MaxVal + 1);

// Values of a full grid of the active square, cell y * N + x.
using Grid = std::vector<std::int8_t>;

enum class BranchOrder {
    MostConstrained,  // fewest candidates first: fastest
    RowOrder,         // first open cell in row order, values ascending: completions come in row order
};

class CompletionCounter {
public:
    // Counting stops early when *cancel becomes true; cancelled() then tells.
    explicit CompletionCounter(const std::atomic<bool>* cancel = nullptr);
    ~CompletionCounter();
    CompletionCounter(const CompletionCounter&) = delete;
    CompletionCounter& operator=(const CompletionCounter&) = delete;

    // Takes the position of the board (its kind, its diagonal rule, values and candidates).
    void load(const Board& board);

    // Counts the completions of the loaded position, with `cell` (y * N + x) holding `value`
    // when cell >= 0, up to `limit`. Each completion found is appended to `found` when given.
    int count(int limit, BranchOrder order = BranchOrder::MostConstrained, int cell = -1, int value = -1,
              std::vector<Grid>* found = nullptr);

    bool cancelled() const;

    // The search for one kind; defined with the counter.
    class Engine;

private:
    const std::atomic<bool>* cancel_;
    std::unique_ptr<Engine> engines_[3];
    Engine* active_ = nullptr;
};

}  // namespace rastrix

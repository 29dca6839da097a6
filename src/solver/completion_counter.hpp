#pragma once
// A fast exact counter of the completions of a position: depth-first search over bit masks with
// naked and hidden singles, restricted to each empty cell's current candidates and keeping the
// diagonal rule when it is on. A completion is a full grid that keeps every rule, agrees with
// every placed value and gives each empty cell one of its current candidates.

#include <array>
#include <atomic>
#include <cstdint>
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
    explicit CompletionCounter(const std::atomic<bool>* cancel = nullptr) : cancel_(cancel) {}

    // Takes the position of the board (its kind, its diagonal rule, values and candidates).
    void load(const Board& board);

    // Counts the completions of the loaded position, with `cell` (y * N + x) holding `value`
    // when cell >= 0, up to `limit`. Each completion found goes to `found` when given.
    int count(int limit, BranchOrder order = BranchOrder::MostConstrained, int cell = -1, int value = -1,
              std::vector<Grid>* found = nullptr);

    bool cancelled() const { return cancelled_; }
    int size() const { return n_; }

private:
    using Cand = std::uint32_t;

    struct Geometry;
    bool propagate(Cand* cand);
    bool assign(Cand* cand, int cell, Cand bit);
    bool eliminatePeers(Cand* cand, int cell);
    bool hiddenSingles(Cand* cand, bool& progress);
    void search(int depth);
    int chooseCell(const Cand* cand) const;
    bool checkCancel();

    const std::atomic<bool>* cancel_;
    const Geometry* geo_ = nullptr;
    bool diagonal_ = false;
    int n_ = 0;
    int cells_ = 0;
    bool loadedConsistent_ = false;
    std::array<Cand, MaxCells> start_{};
    std::vector<Cand> stack_;  // one state per depth
    std::array<std::uint16_t, MaxCells> queue_{};
    int queueLen_ = 0;

    // Per count
    int limit_ = 0;
    int found_ = 0;
    BranchOrder order_ = BranchOrder::MostConstrained;
    std::vector<Grid>* out_ = nullptr;
    bool cancelled_ = false;
    unsigned pollCountdown_ = 0;
};

}  // namespace rastrix

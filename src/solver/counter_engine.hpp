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

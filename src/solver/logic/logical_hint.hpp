#pragma once
// The next value that logic finds: the first placement the solving loop makes on a position,
// with the stage and the pass that made it.

#include <optional>

#include "board/board.hpp"
#include "solver/logic/loop_iteration.hpp"

namespace rastrix::logic {

struct LogicalPlacement {
    int x;
    int y;
    int value;
    LoopStage stage;  // Singles, or the narrowing stage that made the placement possible
    LoopPass pass;    // Block or RowCol: the pass that placed it
};

// The first value that the solving loop would place on the position, in its stage and scan
// order; nothing when the board is full or its first iteration places nothing. The position
// itself stays as it is.
std::optional<LogicalPlacement> firstLoopPlacement(const Board& position);

}  // namespace rastrix::logic

#pragma once
// Plain transcriptions of the technique passes and the solving loop, loop for loop, with the
// BInv idioms of the original. They serve as the oracle the engine's tuned passes must match.

#include "board/board.hpp"

namespace rastrix::literal {

void rowColPass(Board& b);
void twinPass(Board& b);
void blockPass(Board& b);
// The loop without the message (as inside the search).
void fastAutoSolve(Board& b);

}  // namespace rastrix::literal

/*
 * Rates a puzzle by running the solving loop on a copy of the board until an iteration changes
 * nothing or the iteration limit is reached, then grades it by the cells left and the iterations
 * that went beyond singles.
 */
#include "solver/difficulty.hpp"

#include "solver/loop_iteration.hpp"

namespace rastrix {

std::string_view difficultyName(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return "leicht";
        case Difficulty::Medium: return "mittel";
        case Difficulty::Hard: return "schwer";
        case Difficulty::SearchOnly: return "nur mit Suche";
    }
    return "";
}

Rating ratePuzzle(const Board& position) {
    Board b = position;
    b.placementObserver = nullptr;
    Rating rating{Difficulty::Easy, 0, 0, 0};
    for (int iteration = 1;; ++iteration) {
        bool laterStage = false;
        loopIteration(b, [&](LoopStage stage, LoopPass pass) {
            laterStage |= stage != LoopStage::Singles;
            runLoopPass(b, pass);
        });
        if (b.ValueChanged) {
            ++rating.iterations;
            // Counts iterations, not passes: two later passes in one iteration add 1, and an
            // iteration without a change adds nothing.
            if (laterStage) ++rating.laterStages;
        }
        if (iteration >= kMaxLoopIterations || !b.ValueChanged) break;
    }
    rating.cellsLeft = b.KV;
    // Cells left outrank the count, so a stalled board is SearchOnly even with no later stages.
    if (b.KV > 0) rating.difficulty = Difficulty::SearchOnly;
    else if (rating.laterStages == 0) rating.difficulty = Difficulty::Easy;
    else if (rating.laterStages <= kMediumLaterStages) rating.difficulty = Difficulty::Medium;
    else rating.difficulty = Difficulty::Hard;
    return rating;
}

}  // namespace rastrix

/*
 * Rates a position by letting the logic loop run on a copy and watching how it gets on. The grade
 * follows from whether cells stay open and from how many productive iterations needed a stage
 * beyond the singles.
 */
#include "solver/logic/difficulty.hpp"

#include "solver/logic/loop_iteration.hpp"

namespace rastrix::logic {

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
    // Keeps the placements made while rating from reaching an observer of the caller's board.
    b.placementObserver = nullptr;
    Rating rating{Difficulty::Easy, 0, 0, 0};
    bool laterStage = false;  // the iteration under way ran a pass of a later stage
    runLoop(
        b,
        [&](LoopStage stage, LoopPass pass) {
            laterStage |= stage != LoopStage::Singles;
            runLoopPass(b, pass);
        },
        [&](bool) {
            // An iteration that changed nothing does not count, but the flag is reset either way,
            // so it cannot carry over into the next one.
            if (b.ValueChanged) {
                ++rating.iterations;
                if (laterStage) ++rating.laterStages;
            }
            laterStage = false;
        });
    rating.cellsLeft = b.KV;
    if (b.KV > 0) rating.difficulty = Difficulty::SearchOnly;
    else if (rating.laterStages == 0) rating.difficulty = Difficulty::Easy;
    else if (rating.laterStages <= kMediumLaterStages) rating.difficulty = Difficulty::Medium;
    else rating.difficulty = Difficulty::Hard;
    return rating;
}

}  // namespace rastrix::logic

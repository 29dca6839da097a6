/*
 * Turns a board's givens into a path of ladder steps, rates that path and formats single steps as
 * text. A cancelled path is dropped whole, not returned in part.
 */
#include "app/puzzle_rating.hpp"

namespace rastrix {

std::optional<ladder::SolvingPath> puzzlePath(const Board& givens, const std::atomic<bool>* cancel) {
    std::optional<ladder::Position> position = ladder::puzzlePosition(givens, cancel);
    if (!position) return std::nullopt;
    ladder::SolvingPath path = ladder::solvingPath(std::move(*position), ladder::Grade::SearchOnly, cancel);
    if (path.cancelled) return std::nullopt;
    return path;
}

// The unchecked dereference relies on puzzlePath giving nothing only after a cancel; no flag is
// passed here.
ladder::LadderRating puzzleRating(const Board& givens) { return ladder::ratingOf(*puzzlePath(givens)); }

std::string pathStepLine(int number, const ladder::Step& step) {
    return std::to_string(number) + ". " + ladder::numberText(step.tenths) + " " +
           std::string(ladder::facts(step.technique).name) + ": " + step.reason;
}

}  // namespace rastrix

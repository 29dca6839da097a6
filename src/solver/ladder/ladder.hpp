#pragma once
// The ladder of human techniques: the easiest step a position allows, the path of easiest steps
// from a puzzle's givens, and the rating that path gives.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// The step of the easiest technique that the position allows (the lowest number; the table's
// order among equals), or nothing when the position is full or broken, or no technique of the
// ladder applies.
// With a ceiling, only the techniques of grades up to it are tried; with `after`, only those that
// follow it in the ladder's order (for callers that have taken every step up to it already).
// With a cancel flag, nothing also once *cancel is true: it is looked at between the techniques
// and inside the long searches.
std::optional<Step> easiestStep(const Position& position, Grade ceiling = Grade::SearchOnly,
                                std::optional<Technique> after = std::nullopt,
                                const std::atomic<bool>* cancel = nullptr);

struct SolvingPath {
    std::vector<Step> steps;
    bool solved = false;     // the steps fill every cell
    bool cancelled = false;  // *cancel became true first: the steps are a beginning, not a rating
};

// Takes the easiest step until the position is full or the ladder is stuck.
// With a ceiling, only the techniques of grades up to it are tried: the board is filled within
// that grade or not at all. With a cancel flag, the path stops soon after *cancel becomes true
// (between steps, or inside a step's long searches) and is marked cancelled.
SolvingPath solvingPath(Position position, Grade ceiling = Grade::SearchOnly, const std::atomic<bool>* cancel = nullptr);

struct LadderRating {
    int tenths = 0;  // the highest number on the path; 0 for a path without steps
    Grade grade = Grade::Easy;
};

// The rating of a path: the highest number on it and the grade of the hardest class it uses;
// "nur mit Suche" when the path does not fill the board. A cancelled path has no rating: it
// must not be passed.
LadderRating ratingOf(const SolvingPath& path);

// The position of the board's filled cells, with oneCompletion set when the completion counter
// shows exactly one completion. Nothing when *cancel became true first.
std::optional<Position> puzzlePosition(const Board& givens, const std::atomic<bool>* cancel = nullptr);

// "3.4" for 34 tenths.
std::string numberText(int tenths);
// "3.4 mittel", or "nur mit Suche".
std::string ratingText(const LadderRating& rating);

}  // namespace rastrix::ladder

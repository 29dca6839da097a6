#pragma once
// New puzzles of a chosen grade on the ladder of human techniques, for `generate --level` and the
// board window's "Neues Spiel". Beside the generator of the "Extras" menu, which stays as it is.
//
// An attempt completes a board seeded with a few random values to a full grid, then takes its
// values away in a random order, keeping a removal only while the easiest path on the ladder
// still fills the board with no technique above the grade asked for (a harder technique with a
// lower number ends the path as well, since the rating would take it first). A path that takes a
// uniqueness technique counts only when the path without them fills the board too: such a
// puzzle has exactly one completion. The puzzle that remains counts when the counter confirms
// its one completion and its rating has the grade asked for; else a new attempt starts with the
// next draws. The attempts end at the time limit.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "board/board.hpp"
#include "solver/ladder.hpp"

namespace rastrix {

// How long the command line and the board window look for a puzzle of the grade.
inline constexpr std::chrono::seconds kGradedSearchLimit{60};

struct GradedRequest {
    Kind kind = Kind::Sudoku;
    bool diagonal = false;
    ladder::Grade grade = ladder::Grade::Easy;  // one of leicht .. extrem
    std::uint64_t seed = 0;                     // the same seed draws the same attempts
    std::chrono::milliseconds timeLimit = kGradedSearchLimit;
};

struct GradedResult {
    std::optional<Board> puzzle;  // its givens, with the request's diagonal rule; none when not found
    ladder::LadderRating rating;
    int attempts = 0;
    bool cancelled = false;
};

// Looks for a puzzle of the request's grade until one is found, the time limit has passed or
// *cancel becomes true. progress, when given, is called after each attempt with the attempts made.
GradedResult generateGraded(const GradedRequest& request, const std::atomic<bool>* cancel = nullptr,
                            const std::function<void(int attempts)>& progress = nullptr);

}  // namespace rastrix

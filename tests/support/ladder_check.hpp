#pragma once
// Checks a step of the ladder against a puzzle's solution, without a test framework, for the
// tests, the fuzz target and the benchmark alike: a step is sound when it places only the
// solution's values, removes none of them, and changes something.

#include <optional>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "solver/completion_counter.hpp"
#include "solver/ladder.hpp"

namespace rastrix::test {

// The solution of a puzzle with exactly one completion, cell y * N + x, or nothing.
inline std::optional<std::vector<int>> uniqueSolution(const Board& givens) {
    CompletionCounter counter;
    counter.load(givens);
    std::vector<Grid> found;
    if (counter.count({.limit = 2, .found = &found}).completions != 1) return std::nullopt;
    return std::vector<int>(found.front().begin(), found.front().end());
}

// What is wrong with the step, or nothing when it is sound.
inline std::optional<std::string> stepFault(const ladder::Step& step, const std::vector<int>& solution) {
    const std::string name(ladder::facts(step.technique).name);
    for (const ladder::CellValue& p : step.placements)
        if (p.value != solution[static_cast<std::size_t>(p.cell)])
            return name + " places a wrong value: " + step.reason;
    for (const ladder::CellValue& r : step.removals)
        if (r.value == solution[static_cast<std::size_t>(r.cell)])
            return name + " removes the solution's value: " + step.reason;
    if (step.placements.empty() && step.removals.empty()) return name + " changes nothing";
    return std::nullopt;
}

}  // namespace rastrix::test

#pragma once
// The oracle for the ladder: a step is sound when it places only the solution's values and
// removes none of them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "solver/ladder.hpp"
#include "support/ladder_check.hpp"

namespace rastrix::test {

// Fails the test for every placement or removal of the step that disagrees with the solution.
inline void expectSound(const ladder::Step& step, const std::vector<int>& solution, const std::string& where) {
    const std::string name(ladder::facts(step.technique).name);
    for (const ladder::CellValue& p : step.placements)
        EXPECT_EQ(p.value, solution[static_cast<std::size_t>(p.cell)]) << where << ": " << name << " places a wrong value: " << step.reason;
    for (const ladder::CellValue& r : step.removals)
        EXPECT_NE(r.value, solution[static_cast<std::size_t>(r.cell)]) << where << ": " << name << " removes the solution's value: " << step.reason;
    EXPECT_FALSE(step.placements.empty() && step.removals.empty()) << where << ": " << name << " changes nothing";
}

}  // namespace rastrix::test

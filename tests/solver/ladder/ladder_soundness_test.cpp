/*
 * Plays sample puzzles through the ladder and compares each step with the puzzle's unique
 * solution, which is obtained before the first step. A walk takes the easiest step, lets the
 * oracle judge it and only then applies it, so an unsound step never enters the position. The
 * walks of one test add to a shared set of used techniques, and the test looks at that set last,
 * to show that the samples really reached the techniques they are meant to cover.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "solver/ladder/ladder_oracle.hpp"
#include "solver/ladder/ladder_samples.hpp"
#include "support/board_fixtures.hpp"
#include "support/unique_puzzles.hpp"

namespace rastrix::ladder {
namespace {

// Takes the easiest step until the ladder is stuck, checking each against the solution; the
// techniques used go to `used`.
void walkSoundly(const Board& givens, const std::string& where, std::set<Technique>& used) {
    const auto solution = rastrix::test::uniqueSolution(givens);
    ASSERT_TRUE(solution) << where;
    const auto start = puzzlePosition(givens);
    ASSERT_TRUE(start) << where;
    EXPECT_TRUE(start->oneCompletion) << where;
    Position p = *start;
    while (const auto step = easiestStep(p)) {
        rastrix::test::expectSound(*step, *solution, where);
        // HasFailure covers the whole running test, not just this walk: after one unsound step
        // this walk ends before applying it, and later walks of the same test end once their first
        // step is checked.
        if (::testing::Test::HasFailure()) return;
        used.insert(step->technique);
        apply(p, *step);
    }
    EXPECT_FALSE(p.broken()) << where;
    // The ladder may get stuck before the board is full, so empty cells are passed over and only
    // filled ones must match the solution.
    for (int c = 0; c < p.cellCount(); ++c)
        if (p.filled(c)) {
            EXPECT_EQ(at(p.value, c), at(*solution, c)) << where << " cell " << c;
        }
}

TEST(LadderSoundness, NoStepOnSamplesOfTheBenchmarkSetsContradictsTheSolution) {
    const std::vector<std::pair<const char*, std::span<const std::string_view>>> sets = {
        {"qqwing simple", test::kQqwingSimple},   {"qqwing easy", test::kQqwingEasy},
        {"qqwing intermediate", test::kQqwingIntermediate}, {"qqwing expert", test::kQqwingExpert},
        {"top95", test::kTop95},                  {"top1465", test::kTop1465},
        {"17 clues", test::kSeventeenClues},      {"janko 16 x 16", test::kJanko16},
        {"alphadoku 25 x 25", test::kAlphadoku25},
    };
    std::set<Technique> used;
    for (const auto& [name, lines] : sets)
        for (std::string_view line : lines)
            walkSoundly(test::sampleBoard(line), std::string(name) + ": " + std::string(line), used);
    // The samples were chosen so that their paths use every technique up to BUG+1.
    for (const TechniqueFacts& t : kTechniques) {
        // Techniques with the same tenths as BugPlusOne are still required; only higher ones are
        // exempt.
        if (t.tenths > facts(Technique::BugPlusOne).tenths) continue;
        EXPECT_TRUE(used.contains(t.technique)) << t.name << " never used";
    }
}

TEST(LadderSoundness, NoStepOnDiagonalPuzzlesContradictsTheSolution) {
    std::set<Technique> used;
    // Minimal puzzles stop the ladder early; those with fewer cells emptied take it further.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        const int tries = seed <= 8 ? 81 : 50;
        walkSoundly(rastrix::test::diagonalPuzzle(3, seed, tries), "9 x 9 diagonal, seed " + std::to_string(seed), used);
    }
    for (std::uint64_t seed = 1; seed <= 2; ++seed)
        walkSoundly(rastrix::test::diagonalPuzzle(4, seed, 200), "16 x 16 diagonal, seed " + std::to_string(seed), used);
    EXPECT_TRUE(used.contains(Technique::Pointing) || used.contains(Technique::Claiming));
}

}  // namespace
}  // namespace rastrix::ladder

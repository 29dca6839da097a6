#include "solver/ladder/easy_steps.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "solver/ladder.hpp"
#include "solver/ladder/ladder_samples.hpp"
#include "support/unique_puzzles.hpp"

namespace rastrix::ladder {
namespace {

// The position the ladder reaches from the puzzle by its easiest steps while they are singles
// (and, with intersections, pointing or claiming), one at a time.
Position ladderEasySteps(Position position, bool intersections) {
    const Technique last = intersections ? Technique::Claiming : Technique::NakedSingle;
    while (std::optional<Step> step = easiestStep(position)) {
        if (step->technique > last) break;
        apply(position, *step);
    }
    return position;
}

std::vector<std::pair<std::string, Board>> samplePuzzles() {
    std::vector<std::pair<std::string, Board>> puzzles;
    const std::vector<std::pair<const char*, std::span<const std::string_view>>> sets = {
        {"qqwing intermediate", test::kQqwingIntermediate},
        {"qqwing expert", test::kQqwingExpert},
        {"top95", test::kTop95},
        {"janko 16 x 16", test::kJanko16},
        {"alphadoku 25 x 25", test::kAlphadoku25},
    };
    for (const auto& [name, lines] : sets)
        for (std::string_view line : lines) puzzles.emplace_back(std::string(name) + ": " + std::string(line), test::sampleBoard(line));
    for (std::uint64_t seed = 1; seed <= 4; ++seed)
        puzzles.emplace_back("9 x 9 diagonal, seed " + std::to_string(seed), rastrix::test::diagonalPuzzle(3, seed, 81));
    puzzles.emplace_back("16 x 16 diagonal, seed 1", rastrix::test::diagonalPuzzle(4, 1, 200));
    return puzzles;
}

// The sweeps reach exactly the values and candidates of the ladder's own steps: a sweep that
// placed a value too early or missed a locked value would set the generator's paths apart from
// the rating's. The samples include puzzles that these steps leave unfinished on every kind, so
// the candidates compared are those of a stuck position, not of a full board.
TEST(EasySteps, ReachTheLaddersPositionAfterItsEasiestSteps) {
    int unfinished[2] = {0, 0};  // without and with intersections
    for (const auto& [where, board] : samplePuzzles()) {
        const Position puzzle = positionOf(board);
        for (bool intersections : {false, true}) {
            const Position expected = ladderEasySteps(puzzle, intersections);
            Position swept = puzzle;
            takeEasySteps(swept, intersections);
            EXPECT_EQ(swept.value, expected.value) << where << (intersections ? ", with intersections" : "");
            EXPECT_EQ(swept.candidates, expected.candidates) << where << (intersections ? ", with intersections" : "");
            if (expected.emptyCells() > 0) ++unfinished[intersections ? 1 : 0];
        }
    }
    EXPECT_GT(unfinished[0], 5);
    EXPECT_GT(unfinished[1], 5);
}

// A broken position stops the sweeps and stays broken for the ladder: row 1 holds 1 .. 8 and the
// 9 its free cell needs stands in that cell's column.
TEST(EasySteps, StopWithABrokenPositionBroken) {
    std::vector<int> values(81, -1);
    for (int x = 0; x < 8; ++x) values[static_cast<std::size_t>(x)] = x;  // row 1: 1 .. 8, one cell free
    values[9 * 1 + 8] = 8;                                                  // the 9 that the free cell needs, in its column
    Position position = positionOf(Kind::Sudoku, false, values);
    takeEasySteps(position, true);
    EXPECT_TRUE(position.broken());
    EXPECT_FALSE(easiestStep(position));
}

}  // namespace
}  // namespace rastrix::ladder

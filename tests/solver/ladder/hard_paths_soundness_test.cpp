#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/ladder/als.hpp"
#include "solver/ladder/chains.hpp"
#include "solver/ladder/forcing.hpp"
#include "solver/ladder/ladder_oracle.hpp"
#include "solver/ladder/single_value.hpp"
#include "support/board_fixtures.hpp"

namespace rastrix::ladder {
namespace {

using test::boardFrom;

using Finder = std::optional<Step> (*)(const Position&);

// The single-value patterns, chains, sets and forcing techniques: each is tried on its own on
// the positions of a hard path, not only where the ladder would take it.
constexpr std::array<Finder, 15> kFinders = {
    findSkyscraper,  findTwoStringKite,      findEmptyRectangle, findWWing,
    findSimpleColouring, findXChain,         findXYChain,        findAlsXz,
    findAlternatingChain, findGroupedXChain, findGroupedAlternatingChain,
    [](const Position& p) { return findCellForcingChain(p); },
    [](const Position& p) { return findContradictionChain(p); },
    [](const Position& p) { return findUnitForcingChain(p); },
    [](const Position& p) { return findForcingNet(p); },
};

// Positions per puzzle on which every finder is tried: enough to meet each technique on hard
// puzzles and keep the test within seconds.
constexpr int kPositionsTried = 6;

// Walks the path of the puzzle: every step it takes, and every finder's step on the first
// positions that singles do not solve, must agree with the solution. Where the bounded ladder
// is known to reach the end (mustSolve), the path must fill the board.
void expectSoundPath(const Board& givens, const std::string& name, bool mustSolve) {
    const auto solution = test::uniqueSolution(givens);
    ASSERT_TRUE(solution) << name;
    Position p = positionOf(givens);
    int tried = 0;
    while (const auto step = easiestStep(p)) {
        test::expectSound(*step, *solution, name);
        if (facts(step->technique).grade != Grade::Easy && tried++ < kPositionsTried)
            for (Finder find : kFinders)
                if (const auto other = find(p)) test::expectSound(*other, *solution, name);
        apply(p, *step);
    }
    if (mustSolve) {
        EXPECT_EQ(p.emptyCells(), 0) << name << ": the ladder is stuck";
    }
    EXPECT_FALSE(p.broken()) << name;
}

TEST(LadderSoundness, HardNineByNinePuzzles) {
    // Every tenth of top95 (../shared/data): the bounded ladder solves them all.
    for (std::string_view line : {
             "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
             "6..3.2....5.....1..........7.26............543.........8.15........4.2........7..",
             ".98.1....2......6.............3.2.5..84.........6.........4.8.93..5...........1..",
             "38.6.......9.......2..3.51......5....3..1..6....4......17.5..8.......9.......7.32",
             "...5.1....9....8...6.......4.1..........7..9........3.8.....1.5...2..4.....36....",
         })
        expectSoundPath(boardFrom("sudoku", line), std::string(line), true);
    // Of forum_hardest_1106, every 220th: most of these are beyond bounded forcing, so the path
    // may stop, but never with a wrong step.
    for (std::string_view line : {
             "........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3",
             "1.3.....9..71.9....9.....4..1...7..3....2.8.....5...6.....6.5..6..8...2..7...4...",
             "......7...5.1....6..9.7..4.2....49...1.6....8.......2.5.13.......8.....3.3..68...",
             "1....6.8...7.....66.....15..3.9.........2....7....854.....9.81.8...41..5.1....4..",
         })
        expectSoundPath(boardFrom("sudoku", line), std::string(line), false);
}

// A diagonal puzzle made by the search: a completion of the empty board, then givens taken
// away in a fixed scattered order as long as the completion stays the only one.
Board diagonalPuzzle(Kind kind) {
    const int n = facts(kind).edge;
    const std::string name(facts(kind).name);
    Board empty = boardFrom(name, std::string(toSize(n * n), '.'), true);
    CompletionCounter counter;
    counter.load(empty);
    std::vector<Grid> found;
    counter.count({.limit = 1, .found = &found});
    std::string line;
    for (std::int8_t v : found.at(0)) line += at(facts(kind).valueChars, v);
    for (int k = 0; k < n * n; ++k) {
        const int cell = (k * 47) % (n * n);
        std::string trial = line;
        at(trial, cell) = '.';
        CompletionCounter check;
        check.load(boardFrom(name, trial, true));
        if (check.count({.limit = 2}).completions == 1) line = trial;
    }
    return boardFrom(name, line, true);
}

TEST(LadderSoundness, DiagonalAndLargerBoards) {
    expectSoundPath(diagonalPuzzle(Kind::Sudoku), "diagonal 9 x 9", true);
    // Taken down to a minimal puzzle, this one needs more than the bounded forcing allows.
    expectSoundPath(diagonalPuzzle(Kind::Tetradoku), "diagonal 16 x 16", false);
    expectSoundPath(
        boardFrom("tetradoku",
                  "C81.....F...32..3BE.....8C.1.5DA.D.0....E.7AB..9F45.....92B....0.6F497....50....1...B....A6......"
                  ".9D.853..F......E8.4.6.3............18....9.B..........534C.0......C....0.B.A6E.....D.B1F...798A..8."
                  "F41.....DE5.145..E.....C.A.D02.5.C........69...7AB2....843."),
        "janko 16 x 16 #1", true);
}

}  // namespace
}  // namespace rastrix::ladder

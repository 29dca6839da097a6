// The rating read from the solving loop, and the first placement the hint names, checked against
// the loop itself and against what the stages alone can do.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/board_fixtures.hpp"
#include "files/text_file.hpp"
#include "solver/difficulty.hpp"
#include "solver/logic_loop.hpp"
#include "solver/completion_counter.hpp"
#include "solver/logical_hint.hpp"
#include "solver/techniques.hpp"

namespace rastrix::test {

namespace {

// A minimal 9 x 9 puzzle with one solution on which no pass of the loop places anything.
const std::string kEasterMonster =
    "1|||||||2|9|4|||5|||6|||7|||5|9|3|||||||7|||||||85||4|7|||||6|||3|||9|8|||2|||||1";

std::string exampleLine(const std::string& file, int nr) {
    std::vector<std::string> lines;
    std::string error;
    if (!readLines(std::string(RASTRIX_EXAMPLES) + "/" + file, lines, error)) return error;
    int seen = 0;
    for (const auto& line : lines)
        if (!line.empty() && line[0] != '[' && ++seen == nr) return line;
    return "";
}

// Stage 1 alone, repeated while it places values: blocks, rows and columns, blocks.
bool singlesAloneSolve(Board b) {
    do {
        b.ValueChanged = false;
        blockPass(b);
        rowColPass(b);
        blockPass(b);
    } while (b.ValueChanged && b.KV > 0);
    return b.KV == 0;
}

bool loopSolves(Board b) {
    FastAutoSolveSilent(b);
    return b.KV == 0;
}

struct RatingCase {
    const char* name;
    const char* kind;
    std::string line;
    bool diagonal;
    Difficulty expected;
};

}  // namespace

class RatingCases : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingCases, LevelFollowsWhatTheStagesCanDo) {
    const RatingCase& c = GetParam();
    ASSERT_FALSE(c.line.empty());
    const Board b = boardFrom(c.kind, c.line, c.diagonal);
    const Rating rating = ratePuzzle(b);
    EXPECT_EQ(rating.difficulty, c.expected) << difficultyName(rating.difficulty);
    // Independent of the rating's bookkeeping: "leicht" exactly when singles alone finish the
    // puzzle, "nur mit Suche" exactly when the whole loop does not.
    EXPECT_EQ(singlesAloneSolve(b), c.expected == Difficulty::Easy);
    EXPECT_EQ(loopSolves(b), c.expected != Difficulty::SearchOnly);
    EXPECT_EQ(rating.cellsLeft == 0, c.expected != Difficulty::SearchOnly);
    if (c.expected == Difficulty::Medium) {
        EXPECT_LE(rating.laterStages, kMediumLaterStages);
    }
    if (c.expected == Difficulty::Hard) {
        EXPECT_GT(rating.laterStages, kMediumLaterStages);
    }
    EXPECT_EQ(b.KV, boardFrom(c.kind, c.line, c.diagonal).KV) << "the rated board must stay as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, RatingCases,
    ::testing::Values(RatingCase{"sudoku_list_1", "sudoku", exampleLine("sudoku-list.txt", 1), false, Difficulty::Easy},
                      RatingCase{"tetradoku_list_2", "tetradoku", exampleLine("tetradoku-list.txt", 2), false,
                                 Difficulty::Medium},
                      RatingCase{"diagonal_list_1", "sudoku", exampleLine("diagonal-list.txt", 1), true, Difficulty::Hard},
                      RatingCase{"diagonal_list_2", "sudoku", exampleLine("diagonal-list.txt", 2), true,
                                 Difficulty::Medium},
                      RatingCase{"easter_monster", "sudoku", kEasterMonster, false, Difficulty::SearchOnly},
                      RatingCase{"empty_pentadoku", "pentadoku", std::string(625, '|'), false, Difficulty::SearchOnly},
                      RatingCase{"full_grid", "tetradoku", patternGrid("tetradoku"), false, Difficulty::Easy}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rating, NamesAreTheSheetsWords) {
    EXPECT_EQ(difficultyName(Difficulty::Easy), "leicht");
    EXPECT_EQ(difficultyName(Difficulty::Medium), "mittel");
    EXPECT_EQ(difficultyName(Difficulty::Hard), "schwer");
    EXPECT_EQ(difficultyName(Difficulty::SearchOnly), "nur mit Suche");
}

namespace {

class FirstSeen final : public PlacementObserver {
public:
    void placed(int x, int y, int v) override {
        if (!first) first = LogicalPlacement{x, y, v, LoopStage::Singles, LoopPass::Block};
    }
    std::optional<LogicalPlacement> first;
};

// The positions a user meets who follows the hints from the givens: each one the values so
// far, placed afresh as the board window does.
std::vector<Board> positionsAlongHints(const char* kind, const std::string& line, bool diagonal) {
    std::vector<Board> positions;
    Board b = boardFrom(kind, line, diagonal);
    for (int i = 0; i <= MaxCells && b.KV > 0; ++i) {
        positions.push_back(boardFrom(kind, solutionLine(b), diagonal));
        const std::optional<LogicalPlacement> step = firstLoopPlacement(positions.back());
        if (!step) break;
        b.SetValue(step->x, step->y, step->value);
    }
    return positions;
}

}  // namespace

// On every position along three puzzles: the hint is the loop's own first placement (seen by
// an observer on the real loop), holds the value the loop ends with there, and a placement
// credited to a later stage is one that stage 1 could not make.
TEST(LogicalHint, IsTheLoopsFirstPlacementAndItsStageIsNeeded) {
    struct Source {
        const char* kind;
        std::string line;
        bool diagonal;
    };
    const Source sources[] = {{"sudoku", exampleLine("diagonal-list.txt", 1), true},
                              {"tetradoku", exampleLine("tetradoku-list.txt", 2), false},
                              {"sudoku", exampleLine("sudoku-list.txt", 3), false}};
    int laterStageHints = 0;
    int checked = 0;
    for (const Source& s : sources) {
        for (const Board& position : positionsAlongHints(s.kind, s.line, s.diagonal)) {
            const std::optional<LogicalPlacement> hint = firstLoopPlacement(position);
            Board observed = position;
            FirstSeen seen;
            observed.placementObserver = &seen;
            FastAutoSolveSilent(observed);
            ASSERT_EQ(hint.has_value(), seen.first.has_value());
            if (!hint) continue;
            ++checked;
            EXPECT_EQ(hint->x, seen.first->x);
            EXPECT_EQ(hint->y, seen.first->y);
            EXPECT_EQ(hint->value, seen.first->value);
            EXPECT_EQ(observed.Arr[hint->x][hint->y].Value, hint->value);
            EXPECT_FALSE(position.isFilled(hint->x, hint->y));
            if (hint->stage != LoopStage::Singles) {
                ++laterStageHints;
                Board singles = position;
                blockPass(singles);
                rowColPass(singles);
                blockPass(singles);
                EXPECT_EQ(singles.KV, position.KV) << "stage 1 could have placed a value";
            }
            if (hint->stage == LoopStage::Diagonal) {
                EXPECT_TRUE(position.Diagonale);
            }
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_GT(laterStageHints, 0) << "the sources no longer reach the later stages";
}

TEST(LogicalHint, NothingWhenLogicIsStuckOrTheBoardIsFull) {
    EXPECT_FALSE(firstLoopPlacement(boardFrom("sudoku", kEasterMonster)));
    EXPECT_FALSE(firstLoopPlacement(boardFrom("sudoku", patternGrid("sudoku"))));
}

}  // namespace rastrix::test

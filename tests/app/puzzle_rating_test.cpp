#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/puzzle_rating.hpp"
#include "files/puzzle_format.hpp"

namespace rastrix {
namespace {

Board sudokuOf(const std::string& line, bool diagonal = false) {
    Board board;
    board.ClrArray(Kind::Sudoku);
    board.Diagonale = diagonal;
    placePuzzleLine(board, line);
    return board;
}

// Singles solve it, and its path needs a naked single.
const std::string kSinglesPuzzle =
    "||8||2|||||||||87|||||7|9|5||||651||||62|4|||41||8||||8|||||||123|1|||9|14|39||||";
const std::string kSolvedGrid = "123456789456789123789123456234567891567891234891234567345678912678912345912345678";

TEST(PuzzleRating, IsTheHighestNumberOnThePathAndTheGradeOfItsHardestClass) {
    const ladder::SolvingPath path = *puzzlePath(sudokuOf(kSinglesPuzzle));
    EXPECT_TRUE(path.solved);
    int highest = 0;
    for (const ladder::Step& step : path.steps) highest = std::max(highest, step.tenths);
    const ladder::LadderRating rating = puzzleRating(sudokuOf(kSinglesPuzzle));
    EXPECT_EQ(rating.tenths, highest);
    EXPECT_EQ(rating.tenths, 23);
    EXPECT_EQ(rating.grade, ladder::Grade::Easy);
    EXPECT_EQ(ladder::ratingText(rating), "2.3 leicht");
    EXPECT_EQ(pathStepLine(3, path.steps.front()),
              "3. " + ladder::numberText(path.steps.front().tenths) + " " +
                  std::string(ladder::facts(path.steps.front().technique).name) + ": " + path.steps.front().reason);
}

TEST(PuzzleRating, BoardsTheLadderCannotFillNeedSearch) {
    // Many completions, givens that clash, and a full grid (nothing to do: no steps, leicht).
    EXPECT_EQ(puzzleRating(sudokuOf(std::string(81, '|'))).grade, ladder::Grade::SearchOnly);
    std::string clash = kSinglesPuzzle;
    clash[0] = '8';  // a second 8 in row 1
    EXPECT_EQ(puzzleRating(sudokuOf(clash)).grade, ladder::Grade::SearchOnly);
    const ladder::LadderRating full = puzzleRating(sudokuOf(kSolvedGrid));
    EXPECT_EQ(full.grade, ladder::Grade::Easy);
    EXPECT_EQ(full.tenths, 0);
    // The diagonal rule is one more unit: the pattern grid breaks it.
    EXPECT_EQ(puzzleRating(sudokuOf(kSolvedGrid, true)).grade, ladder::Grade::SearchOnly);
}

// The README's table of techniques names every technique with its number and grade, as the
// technique table has them.
TEST(PuzzleRating, TheReadmeTableListsEveryTechnique) {
    std::ifstream file(RASTRIX_README);
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    for (const ladder::TechniqueFacts& t : ladder::kTechniques) {
        const std::string row = "| " + std::string(t.name) + " | " + ladder::numberText(t.tenths) + " | " +
                                std::string(ladder::facts(t.grade).name) + " |";
        EXPECT_NE(readme.find(row), std::string::npos) << row;
    }
}

}  // namespace
}  // namespace rastrix

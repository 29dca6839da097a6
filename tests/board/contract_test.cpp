// Contracts stated in the code stop the program where they are broken, in the builds that check
// them (the sanitizer build); other builds skip these tests.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/contract.hpp"
#include "board/indexing.hpp"
#include "support/board_fixtures.hpp"
#include "solver/completion_counter.hpp"

namespace rastrix {
namespace {

class Contracts : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running. The threadsafe style starts the test
    // program afresh for each death check instead of going on in a forked copy.
    void SetUp() override {
        if (!RASTRIX_CONTRACTS_CHECKED) GTEST_SKIP() << "contracts are not checked in this build";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(Contracts, AnIndexOutsideAListStops) {
    std::vector<int> list(3, 0);
    std::array<int, 2> pair{};
    // The pattern is matched against what the dying process writes to standard error, so it also
    // pins the text of the condition that failed.
    EXPECT_DEATH(static_cast<void>(at(list, 3)), "contract broken: i >= 0 && .*< std::size\\(c\\)");
    EXPECT_DEATH(static_cast<void>(at(list, -1)), "contract broken");
    EXPECT_DEATH(static_cast<void>(at(pair, 2)), "contract broken");
    EXPECT_DEATH(static_cast<void>(toSize(-1)), "contract broken: n >= 0");
    EXPECT_EQ(at(list, 2), 0);  // the last index is within the list
}

// The order matters: the first request comes before load and must fail for want of a position.
// Later ones fail on their own arguments, since a death check runs in a child process and leaves
// this counter as loaded.
TEST_F(Contracts, ACountRequestOutsideThePositionStops) {
    const Board b = test::boardFrom("Sudoku", std::string(81, '.'));
    CompletionCounter counter;
    EXPECT_DEATH(counter.count({.limit = 1}), "contract broken: active_ != nullptr");
    counter.load(b);
    EXPECT_DEATH(counter.count({.limit = 1, .only = CellValue{81, 0}}), "contract broken");
    EXPECT_DEATH(counter.count({.limit = 1, .only = CellValue{0, 9}}), "contract broken");
    EXPECT_DEATH(counter.count({.limit = 1, .budget = -1}), "contract broken: !request.budget");
    std::vector<std::int8_t> shortTally(81, 2);
    EXPECT_DEATH(counter.count({.tally = &shortTally}), "contract broken: request.tally");
    // Cell 80 and value 8 are the last valid ones, so the limits above are not one too tight.
    EXPECT_EQ(counter.count({.limit = 1, .only = CellValue{80, 8}}).completions, 1);
}

TEST_F(Contracts, NarrowingAPlacedCellStops) {
    const Board b = test::boardFrom("Sudoku", "1" + std::string(80, '.'));
    CompletionCounter counter;
    counter.load(b);
    EXPECT_DEATH(counter.loadNarrowed(b, 0, test::maskOf({0})), "contract broken: .*Value < 0");
}

}  // namespace
}  // namespace rastrix

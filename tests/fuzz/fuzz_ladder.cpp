// The ladder of human techniques on puzzles cut out of a full grid by any bytes: every step of
// the path of easiest steps must agree with the puzzle's only completion, placing none of its
// cells wrongly and removing none of its values, and the path must leave a position that keeps
// every rule.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fuzz_bytes.hpp"
#include "board/indexing.hpp"
#include "fuzz_check.hpp"
#include "solver/completion_counter.hpp"
#include "solver/ladder.hpp"
#include "support/ladder_check.hpp"
#include "support/random_boards.hpp"
#include "support/search_boards.hpp"

using namespace rastrix;

using rastrix::fuzz::Bytes;

namespace {

// Cells tried for emptying, most per kind: the counter checks each, and the ladder then walks
// the puzzle. 25 x 25 is left to the tests and the benchmark: under the fuzzing build a 25 x 25
// input took about as long as a hundred 9 x 9 ones, and the finders do not tell the kinds apart.
constexpr int maxTries(int bw) { return bw == 3 ? 81 : 100; }

Board boardOf(int bw, bool diagonal, const std::vector<int>& values) {
    Board b;
    b.ClrArray(test::kindNameOfEdge(bw));
    b.Diagonale = diagonal;
    const int n = bw * bw;
    for (int c = 0; c < n * n; ++c)
        if (at(values, c) >= 0) b.SetValue(c % n, c / n, at(values, c));
    b.ValueChanged = false;
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Layout: byte 0 the kind (bits 0-2: 9 x 9 for 0 to 5, 16 x 16 for 6 and 7) and the diagonal
    // rule (bit 3); bytes 1-4 the seed of the full grid; then the cells to empty, one byte each on
    // 9 x 9 and two on 16 x 16, each emptied only when the completion stays the only one.
    Bytes in(data, size);
    const int head = in.next();
    const int bw = (head & 7) >= 6 ? 4 : 3;
    const bool diagonal = (head & 8) != 0;
    std::uint32_t seed = 0;
    for (int i = 0; i < 4; ++i) seed = seed << 8 | static_cast<std::uint32_t>(in.next());
    std::mt19937_64 rng(seed);
    const int n = bw * bw;
    std::vector<int> values = diagonal ? test::diagonalGrid(bw, rng) : test::shuffledGrid(bw, rng);
    const std::vector<int> solution = values;

    static CompletionCounter counter;  // built once: its search state is large
    for (int tries = 0; tries < maxTries(bw) && !in.empty(); ++tries) {
        const int cell = (bw == 3 ? in.next() : in.next() << 8 | in.next()) % (n * n);
        if (at(values, cell) < 0) continue;
        const int kept = at(values, cell);
        at(values, cell) = -1;
        counter.load(boardOf(bw, diagonal, values));
        if (counter.count({.limit = 2}).completions != 1) at(values, cell) = kept;
    }

    const Board givens = boardOf(bw, diagonal, values);
    const auto start = ladder::puzzlePosition(givens);
    fuzz::require(start && start->oneCompletion, "one completion shown");
    ladder::Position p = *start;
    while (const auto step = ladder::easiestStep(p)) {
        if (const auto fault = test::stepFault(*step, solution)) fuzz::require(false, *fault);
        ladder::apply(p, *step);
    }
    fuzz::require(!p.broken(), "the path keeps every rule");
    for (int c = 0; c < n * n; ++c)
        fuzz::require(!p.filled(c) || at(p.value, c) == at(solution, c), "only the solution's values stand");
    return 0;
}

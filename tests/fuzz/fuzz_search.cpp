// The search on positions cut out of a full grid by any bytes. Where the plain level-by-level
// search settles the position within a few hundred trials, both must leave the same board, cell
// for cell. Otherwise the search must keep its promise on its own: the board full, valid and
// keeping every given and candidate when the completion counter finds a completion, and exactly
// as it was when the counter finds none.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_bytes.hpp"
#include "board/grid_check.hpp"
#include "board/indexing.hpp"
#include "board/value_chars.hpp"
#include "support/board_fixtures.hpp"
#include "support/literal_backtrack.hpp"
#include "support/literal_passes.hpp"
#include "fuzz_check.hpp"
#include "search_bounds.hpp"
#include "solver/backtrack.hpp"
#include "solver/completion_counter.hpp"

using namespace rastrix;

using rastrix::fuzz::Bytes;

namespace {

// Full grids that keep the diagonal rule too; with their values relabelled they stay so.
constexpr std::string_view kDiagonalSudoku =
    "123456789456789123789123456214365978865974231397812645541637892938241567672598314";
constexpr std::string_view kDiagonalTetradoku =
    "0123456789ABCDEF45670123CDEF89AB89ABCDEF01234567CDEF89AB45670123103264587A9CBEFD54761209EFBD38"
    "CA98BCAFDE12305476AEFD37BC645810922301564D978AEFBC6A452390FBCED7187B9EF8C1D3426A05DFC8EB7A5601"
    "9234B284DAF63E197C50E61A7C85B0F423D9F7509E342CD6AB813CD9B012A875F64E";

// Trials the plain search may take before the position is left to the invariants alone: at 40,
// four in five positions are still compared with it (measured as the bound above).
constexpr long kPlainTrials = 40;

// The grid's values as numbers; the diagonal grids or the pattern grid of the kind.
std::vector<int> baseGrid(Kind kind, bool diagonal) {
    const KindFacts& k = facts(kind);
    const std::string text = diagonal ? std::string(kind == Kind::Sudoku ? kDiagonalSudoku : kDiagonalTetradoku)
                                      : test::patternGrid(k.name);
    std::vector<int> grid;
    for (const char c : text) grid.push_back(charValue(kind, c).value_or(0));
    return grid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Layout: byte 0 the kind (9 x 9 or 16 x 16) and the diagonal rule, byte 1 whether the solving
    // loop runs first, then a relabelling of the values (one byte per value), then triples
    // (cell, value, what): empty the cell, strike the value from the cell, or place the value.
    Bytes in(data, size);
    const int head = in.next();
    const Kind kind = (head & 1) != 0 ? Kind::Tetradoku : Kind::Sudoku;
    const bool diagonal = (head & 2) != 0;
    const bool loopFirst = (in.next() & 1) != 0;
    const int n = facts(kind).edge;
    const int maxEmpty = fuzz::maxSearchedEmpty(kind);

    std::vector<int> relabel(toSize(n));
    for (int v = 0; v < n; ++v) at(relabel, v) = v;
    for (int v = n - 1; v > 0; --v) std::swap(at(relabel, v), at(relabel, in.next() % (v + 1)));
    std::vector<int> grid = baseGrid(kind, diagonal);
    for (int& v : grid) v = at(relabel, v);

    // Cells to empty, candidates to strike and stray values to place, before anything is placed.
    std::vector<bool> open(toSize(n * n), false);
    int opened = 0;
    std::vector<std::pair<int, int>> strikes, strays;
    while (!in.empty()) {
        const int cell = in.next() % (n * n), v = in.next() % n, what = in.next() % 4;
        if (what <= 1 && !at(open, cell) && opened < maxEmpty) {
            at(open, cell) = true;
            ++opened;
        } else if (what == 2) {
            strikes.emplace_back(cell, v);
        } else if (what == 3) {
            strays.emplace_back(cell, v);
        }
    }

    Board b;
    b.ClrArray(kind);
    b.Diagonale = diagonal;
    for (int c = 0; c < n * n; ++c)
        if (!at(open, c)) b.SetValue(c % n, c / n, at(grid, c));
    for (const auto& [cell, v] : strikes) b.Arr[cell % n][cell / n].Cand &= BInv[v];
    for (const auto& [cell, v] : strays) b.SetValue(cell % n, cell / n, v);
    if (loopFirst) literal::fastAutoSolve(b);
    b.ValueChanged = false;
    if (b.KV == 0) return 0;

    Board fast = b;
    fuzz::require(Backtrack(fast), "not cancelled");
    fuzz::requireInvariants(fast);

    Board plain = b;
    if (literal::backtrack(plain, kPlainTrials)) {
        fuzz::require(test::sameState(fast, plain), "same board as the plain search");
        return 0;
    }
    static CompletionCounter counter;  // built once: its search state is large
    counter.load(b);
    const bool completes = counter.count({}).completions > 0;
    if (!completes) {
        fuzz::require(test::sameState(fast, b), "as it was when nothing completes the position");
        return 0;
    }
    fuzz::require(fast.KV == 0 && isSolvedGrid(fast), "full and valid when a completion exists");
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const TFeld& before = b.Arr[x][y];
            const int v = fast.Arr[x][y].Value;
            fuzz::require(before.Value >= 0 ? v == before.Value : (before.Cand & bitOf(v)) != 0,
                          "keeps every given and candidate");
        }
    return 0;
}

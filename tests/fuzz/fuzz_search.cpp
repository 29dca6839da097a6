// The search against the plain level-by-level search on small boards built from any bytes:
// the same board, cell for cell. Boards the plain search would take long on are skipped.

#include <cstddef>
#include <cstdint>

#include "board/grid_check.hpp"
#include "engine/board_fixtures.hpp"
#include "engine/board_invariants.hpp"
#include "engine/literal_backtrack.hpp"
#include "engine/literal_passes.hpp"
#include "fuzz_check.hpp"
#include "solver/backtrack.hpp"

using namespace rastrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Layout: kind (9 x 9 or 16 x 16), diagonal rule, whether the solving loop runs first,
    // then triples (cell, value, what) that place a value or strike a candidate.
    if (size < 3) return 0;
    Board b;
    b.ClrArray((data[0] & 1) != 0 ? "tetradoku" : "sudoku");
    b.Diagonale = (data[1] & 1) != 0;
    const int n = b.size();
    for (std::size_t i = 3; i + 2 < size; i += 3) {
        const int cell = data[i] % (n * n);
        const int v = data[i + 1] % n;
        if ((data[i + 2] & 7) == 0)
            b.Arr[cell % n][cell / n].Cand &= BInv[v];
        else
            b.SetValue(cell % n, cell / n, v);
    }
    if ((data[2] & 1) != 0) literal::fastAutoSolve(b);
    if (b.KV == 0) return 0;

    Board plain = b;
    if (!literal::backtrack(plain, 2000)) return 0;
    Board fast = b;
    fuzz::require(Backtrack(fast), "not cancelled");
    fuzz::require(test::sameState(fast, plain), "same board as the plain search");
    fuzz::require(fast.KV > 0 ? test::sameState(fast, b) : isSolvedGrid(fast), "full and valid, or as it was");
    fuzz::require(test::brokenInvariant(fast).empty(), test::brokenInvariant(fast));
    return 0;
}

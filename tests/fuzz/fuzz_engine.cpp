// Any sequence of placements (in range or not), filling from a full grid, candidate narrowing,
// technique passes and the solving loop and the search, on any kind with the diagonal rule on or off. After every step
// the board model's invariants hold; a search leaves the board full and valid or as it was.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/board.hpp"
#include "board/indexing.hpp"
#include "fuzz_check.hpp"
#include "search_bounds.hpp"
#include "board/grid_check.hpp"
#include "support/board_fixtures.hpp"
#include "solver/backtrack.hpp"
#include "solver/logic_loop.hpp"
#include "solver/techniques.hpp"

using namespace rastrix;

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    int next() { return pos_ < size_ ? data_[pos_++] : 0; }
    int nextSigned() { return static_cast<std::int8_t>(next()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Steps run per input, and searches among them; the rest is ignored. Without these bounds the
// corpus of a long run fills with inputs that search 25 x 25 boards again and again (ten or more
// searches, 100-170 ms an input), and a 20-minute run averaged 247 inputs a second.
constexpr int kMaxOps = 64;
constexpr int kMaxSearches = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    Board b;
    b.ClrArray(at(kKinds, in.next() % 3).kind);
    b.Diagonale = (in.next() & 1) != 0;
    DebugList debug;
    int searches = 0;
    for (int op = 0; op < kMaxOps && !in.empty(); ++op) {
        const int n = b.size();
        switch (in.next() % 11) {
            case 0: {
                const int x = in.nextSigned(), y = in.nextSigned(), z = in.nextSigned();
                b.SetValue(x, y, z);
                break;
            }
            case 1: {
                const int x = in.next() % n, y = in.next() % n, z = in.next() % n;
                b.SetValue(x, y, z);
                break;
            }
            case 2: {
                const int x = in.next() % n, y = in.next() % n, v = in.next() % n;
                b.Arr[x][y].Cand &= BInv[v];
                break;
            }
            case 3: rowColPass(b); break;
            case 4: twinPass(b); break;
            case 5: blockPass(b); break;
            case 6: b.xDoku(); break;
            case 7: FastAutoSolve(b, {false, 1}, debug); break;
            case 8: b.ClrArray(at(kKinds, in.next() % 3).kind); break;
            case 9: {
                if (b.KV == 0 || b.KV > fuzz::maxSearchedEmpty(b.kind()) || ++searches > kMaxSearches) break;
                const Board before = b;
                fuzz::require(Backtrack(b), "not cancelled");
                fuzz::require(b.KV > 0 ? test::sameState(b, before) : isSolvedGrid(b), "full and valid, or as it was");
                break;
            }
            case 10: {
                // Fills the board from a full grid (the pattern grid, values shifted) but for a
                // chosen number of cells, so that searches have dense positions to work on.
                const int shift = in.next() % n, open = in.next() % (fuzz::maxSearchedEmpty(b.kind()) + 1);
                const int step = in.next() | 1;
                std::vector<bool> keepOpen(toSize(n * n), false);
                for (int k = 0, c = 0; k < open; ++k, c = (c + step) % (n * n)) at(keepOpen, c) = true;
                for (int y = 0; y < n; ++y)
                    for (int x = 0; x < n; ++x)
                        if (!at(keepOpen, y * n + x)) b.SetValue(x, y, (x + b.BW() * (y % b.BW()) + y / b.BW() + shift) % n);
                break;
            }
        }
        fuzz::requireInvariants(b);
    }
    return 0;
}

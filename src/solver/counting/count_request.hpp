#pragma once
// What a count is asked and what it answers: shared by the counter, its engines and the
// satisfiability back end.

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/board.hpp"

namespace rastrix::counting {

inline constexpr int MaxCells = (MaxVal + 1) * (MaxVal + 1);

// Values of a full grid of the active square, cell y * N + x.
using Grid = std::vector<std::int8_t>;

enum class BranchOrder {
    MostConstrained,  // fewest candidates first: fastest
    RowOrder,         // first open cell in row order, values ascending: completions come in row order
};

// A value in a cell, y * N + x.
struct CellValue {
    int cell;
    int value;
};

// One question to the counter about the position it holds: how many completions, up to `limit`,
// optionally only those with a given value in a given cell.
struct CountRequest {
    int limit = 1;
    BranchOrder order = BranchOrder::MostConstrained;
    std::optional<CellValue> only{};            // when given, only completions holding it count
    std::optional<long> budget{};               // branchings the count may take; none: no limit
    const std::atomic<bool>* cancel = nullptr;  // the count stops soon after *cancel becomes true
    std::vector<Grid>* found = nullptr;         // each completion found is appended when given
    // 16 x 16 and 25 x 25, fewest-values order: when given, a full grid whose value each branching
    // tries first, so that completions like it come early. The count stays exact.
    const Grid* guide = nullptr;
    // 16 x 16 and 25 x 25, without a budget: at most this many branchings of the bit-mask search
    // before the count goes to the satisfiability solver (none: as setBranchingsBeforeSat says).
    std::optional<long> satAfter{};
    // 9 x 9 only: when given, per slot cell * 9 + value, how many completions hold the value in
    // that cell, up to two. It starts from what the caller put there (81 * 9 slots): the
    // completions already in `found`, which the count then does not tally again, and 2 in every
    // slot the caller needs no answer for. The count skips every part of the search whose
    // completions could raise no slot below two, ignores `limit`, and reports how many new
    // completions it met (each appended to `found`).
    std::vector<std::int8_t>* tally = nullptr;
};

// The answer. `completions` is exact unless the budget was spent or the count was cancelled;
// it then counts the completions found before that.
struct CountResult {
    int completions = 0;
    bool budgetSpent = false;
    bool cancelled = false;

    bool exact() const { return !budgetSpent && !cancelled; }
};

}  // namespace rastrix::counting

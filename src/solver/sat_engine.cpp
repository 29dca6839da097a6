/*
 * Counts the completions of a board by repeated solving with CaDiCaL. Loading only turns the board
 * into one value mask per cell; the first count afterwards decides whether the formula on hand can
 * serve and either builds a new one or derives assumptions that narrow the old one. The count then
 * loops: solve, read the model into a grid, add a clause that rules this grid out, solve again.
 * The solver outlives a count, so whatever a count adds or connects has to be neutralised before
 * it returns.
 */
#include "solver/sat_engine.hpp"

#include <cadical.hpp>

#include <algorithm>

namespace rastrix::counting {

namespace {

// CaDiCaL's return codes; a solve stopped by the terminator or by a limit returns 0, which is
// neither.
constexpr int kSatisfiable = 10;
constexpr int kUnsatisfiable = 20;

// Ends a solve soon after the count's cancel flag is set.
struct CancelFlag final : CaDiCaL::Terminator {
    const std::atomic<bool>* flag = nullptr;
    bool terminate() override { return flag != nullptr && flag->load(std::memory_order_relaxed); }
};

// Counts the clauses the solver learns, one per conflict: the unit a budget is spent in.
struct ConflictTally final : CaDiCaL::Learner {
    long conflicts = 0;
    // Returning false declines the clause, so its literals are never passed to learn.
    bool learning(int) override {
        ++conflicts;
        return false;
    }
    void learn(int) override {}
};

// Whether cells a and b (y * N + x) lie in one row, column or block.
bool sharePlainUnit(int a, int b, int n, int bw) {
    const int ax = a % n, ay = a / n, bx = b % n, by = b / n;
    return ax == bx || ay == by || (ax / bw == bx / bw && ay / bw == by / bw);
}

}  // namespace

struct SatEngine::Solver {
    CaDiCaL::Solver sat;
    CancelFlag cancel;
    ConflictTally tally;

    Solver() {
        sat.set("quiet", 1);
        sat.connect_terminator(&cancel);
        sat.connect_learner(&tally);
    }
    // The members are destroyed in reverse order, the tally and the flag before the solver, so the
    // solver has to let go of both first.
    ~Solver() {
        sat.disconnect_terminator();
        sat.disconnect_learner();
    }
};

SatEngine::SatEngine() = default;
SatEngine::~SatEngine() = default;

void SatEngine::load(const Board& board) {
    n_ = board.size();
    diagonal_ = board.Diagonale;
    const Cand full = (Cand{1} << n_) - 1;
    allowed_.resize(toSize(n_ * n_));
    for (int y = 0; y < n_; ++y)
        for (int x = 0; x < n_; ++x) {
            const TFeld& f = board.Arr[x][y];
            // A placed cell becomes a single bit, so value 4 gives 1 << 4 = 16; an empty cell
            // keeps its candidates, cut to the n lowest bits.
            at(allowed_, y * n_ + x) = f.Value >= 0 ? Cand{1} << f.Value : static_cast<Cand>(f.Cand) & full;
        }
    prepared_ = false;
}

void SatEngine::prepare() {
    if (prepared_) return;
    prepared_ = true;
    reused_ = solver_ != nullptr && formulaN_ == n_ && formulaDiagonal_ == diagonal_;
    // The formula serves only if no cell allows a value beyond it: with {1,2,3} in the formula,
    // {1,3} fits, but {1,4} forces a rebuild because 4 has no variable there.
    for (int c = 0; reused_ && c < n_ * n_; ++c)
        if ((at(allowed_, c) & ~at(formulaAllowed_, c)) != 0) reused_ = false;
    if (!reused_) build();
    collectAssumptions();
}

void SatEngine::build() {
    solver_ = std::make_unique<Solver>();
    formulaN_ = n_;
    formulaDiagonal_ = diagonal_;
    formulaAllowed_ = allowed_;
    const int n = n_;
    const int bw = n == 9 ? 3 : n == 16 ? 4 : 5;
    variable_.assign(toSize(n * n * n), 0);
    variables_ = 0;
    // Numbering starts at 1, since a literal needs a sign and 0 ends a clause.
    for (int c = 0; c < n * n; ++c)
        for (int v : valuesOf(at(allowed_, c))) at(variable_, c * n + v) = ++variables_;
    CaDiCaL::Solver& s = solver_->sat;
    const auto var = [&](int c, int v) { return at(variable_, c * n + v); };
    const auto atMostOne = [&](const std::vector<int>& lits) {
        for (std::size_t i = 0; i < lits.size(); ++i)
            for (std::size_t j = i + 1; j < lits.size(); ++j) {
                s.add(-lits[i]);
                s.add(-lits[j]);
                s.add(0);
            }
    };
    const auto atLeastOne = [&](const std::vector<int>& lits) {
        for (int lit : lits) s.add(lit);
        s.add(0);  // an empty clause when nothing is left: no completion
    };

    std::vector<int> lits;
    for (int c = 0; c < n * n; ++c) {
        lits.clear();
        for (int v : valuesOf(at(allowed_, c))) lits.push_back(var(c, v));
        atLeastOne(lits);
        atMostOne(lits);
    }
    // Units: rows, columns, blocks, then the two diagonals. A pair of cells that an earlier unit
    // holds too already has its clause.
    std::vector<std::vector<int>> units;
    for (int i = 0; i < n; ++i) {
        std::vector<int> row, column, block;
        for (int k = 0; k < n; ++k) {
            row.push_back(i * n + k);
            column.push_back(k * n + i);
            // Cell k of block i: for n = 9, i = 4, k = 5 the row is 3 + 1 = 4 and the column 3 + 2
            // = 5, so the cell is 41.
            block.push_back(((i / bw) * bw + k / bw) * n + (i % bw) * bw + k % bw);
        }
        units.push_back(std::move(row));
        units.push_back(std::move(column));
        units.push_back(std::move(block));
    }
    if (diagonal_) {
        std::vector<int> main, anti;
        for (int k = 0; k < n; ++k) {
            main.push_back(k * n + k);
            anti.push_back(k * n + (n - 1 - k));
        }
        units.push_back(std::move(main));
        units.push_back(std::move(anti));
    }
    for (std::size_t u = 0; u < units.size(); ++u) {
        // The first 3n units come in threes of row, column, block, so the index alone tells the
        // kind; diagonals follow from 3n on.
        const bool block = u < toSize(3 * n) && u % 3 == 2;
        const bool line = u < toSize(3 * n) && !block;
        for (int v = 0; v < n; ++v) {
            std::vector<int> cells;
            for (int c : units[u])
                if (holds(at(allowed_, c), v)) cells.push_back(c);
            lits.clear();
            for (int c : cells) lits.push_back(var(c, v));
            atLeastOne(lits);
            for (std::size_t i = 0; i < cells.size(); ++i)
                for (std::size_t j = i + 1; j < cells.size(); ++j) {
                    const int a = cells[i], b = cells[j];
                    // Rows and columns write all their pairs. A block skips pairs in one row or
                    // column, a diagonal also those in one block: on 9 x 9 the main diagonal skips
                    // cells 0 and 10 but writes 0 and 40.
                    const bool covered = !line && (a % n == b % n || a / n == b / n || (!block && sharePlainUnit(a, b, n, bw)));
                    if (covered) continue;
                    s.add(-var(a, v));
                    s.add(-var(b, v));
                    s.add(0);
                }
        }
    }
}

void SatEngine::collectAssumptions() {
    assumptions_.clear();
    if (!reused_) return;
    for (int c = 0; c < n_ * n_; ++c) {
        const Cand now = at(allowed_, c);
        const Cand before = at(formulaAllowed_, c);
        if (now == before) continue;
        // One positive literal is enough here, because the cell's at-most-one clauses rule out its
        // other values. Otherwise each lost value is denied: {1,2,3} narrowed to {1,3} assumes not
        // 2.
        if (isSingle(now)) {
            assumptions_.push_back(at(variable_, c * n_ + lowestValue(now)));
        } else {
            for (int v : valuesOf(before & ~now)) assumptions_.push_back(-at(variable_, c * n_ + v));
        }
    }
}

CountResult SatEngine::count(const CountRequest& request) {
    CountResult result;
    const int cells = n_ * n_;
    if (request.cancel != nullptr && request.cancel->load(std::memory_order_relaxed)) {
        result.cancelled = true;
        return result;
    }
    prepare();
    for (int c = 0; c < cells; ++c)
        if (at(allowed_, c) == 0) return result;
    if (request.cell >= 0 && !holds(at(allowed_, request.cell), request.value)) return result;
    CaDiCaL::Solver& s = solver_->sat;
    solver_->cancel.flag = request.cancel;
    long budgetLeft = request.budget;

    // The cells a completion of this count may fill in more than one way.
    std::vector<int> open;
    // The fixed cell has the same value in every completion of this count, so it cannot tell two
    // of them apart.
    for (int c = 0; c < cells; ++c)
        if (!isSingle(at(allowed_, c)) && c != request.cell) open.push_back(c);

    int switchOff = 0;  // the literal the count's blocking clauses hang on
    for (;;) {
        if (request.cancel != nullptr && request.cancel->load(std::memory_order_relaxed)) {
            result.cancelled = true;
            break;
        }
        // Assumptions hold for a single solve, so they are all made again each round.
        for (int lit : assumptions_) s.assume(lit);
        if (request.cell >= 0) s.assume(at(variable_, request.cell * n_ + request.value));
        if (switchOff != 0) s.assume(switchOff);
        // The limit too covers only the next solve, so it is set to what earlier rounds left: a
        // budget of 100 after 30 conflicts allows 70. The cap keeps the value within an int.
        if (budgetLeft >= 0) s.limit("conflicts", static_cast<int>(std::min<long>(budgetLeft, 1L << 30)));
        solver_->tally.conflicts = 0;
        const int answer = s.solve();
        if (budgetLeft >= 0) budgetLeft = std::max(0L, budgetLeft - solver_->tally.conflicts);
        if (answer == kUnsatisfiable) break;
        if (answer != kSatisfiable) {
            // A solve without an answer was stopped either by the flag or by the limit; the flag
            // decides which is reported.
            if (request.cancel != nullptr && request.cancel->load(std::memory_order_relaxed)) result.cancelled = true;
            else result.budgetSpent = true;
            break;
        }
        ++result.completions;
        // The model is copied out before any clause is added, as its values can no longer be read
        // after that.
        Grid g(toSize(cells));
        for (int c = 0; c < cells; ++c) {
            const Cand m = at(allowed_, c);
            int value = lowestValue(m);
            if (!isSingle(m))
                for (int v : valuesOf(m))
                    if (s.val(at(variable_, c * n_ + v)) > 0) {
                        value = v;
                        break;
                    }
            if (c == request.cell) value = request.value;
            at(g, c) = static_cast<std::int8_t>(value);
        }
        if (request.found != nullptr) request.found->push_back(g);
        if (result.completions >= request.limit || open.empty()) break;
        // Created at the first blocking clause, so a count that ends sooner adds nothing to the
        // formula. The number follows all earlier variables, those of former counts included.
        if (switchOff == 0) switchOff = ++variables_;
        s.add(-switchOff);
        // At least one open cell must differ from the grid just found, as long as the count's
        // literal is assumed true.
        for (int c : open) s.add(-at(variable_, c * n_ + at(g, c)));
        s.add(0);
    }
    // Fixing the literal to false satisfies all blocking clauses of this count for good, so later
    // counts can find these completions again.
    if (switchOff != 0) {
        s.add(-switchOff);
        s.add(0);
    }
    // The flag belongs to the caller and may be gone by the next solve.
    solver_->cancel.flag = nullptr;
    return result;
}

}  // namespace rastrix::counting

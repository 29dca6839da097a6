/*
 * Turns the loaded position into clauses, has CaDiCaL solve them and reads completions back as
 * grids, one solve for each. Loading only stores the masks; startCount has prepare either keep the
 * solver on hand and narrow it by assumptions, or build a new one. solveNext then runs, lastModel
 * reads the model, exclude bars it, and finishCount retires what the count added. The variable
 * table, numbered by build, links all these steps: it holds for the formula's masks, of which the
 * loaded position's may be a subset.
 */
#include "solver/sat/sat_engine.hpp"

#include <cadical.hpp>

#include <algorithm>
#include <cstdlib>

#include "board/units.hpp"

namespace rastrix::sat {

namespace {

// The values CaDiCaL's solve() returns; it returns 0 when it ends without an answer, at a limit or
// on the terminator's request.
constexpr int kSatisfiable = 10;
constexpr int kUnsatisfiable = 20;

// Relaxed order is enough: the flag only asks for a stop, and nothing else is read on the strength
// of it.
bool isSet(const std::atomic<bool>* flag) { return flag != nullptr && flag->load(std::memory_order_relaxed); }

// Ends a solve soon after the count's cancel flag or the rival's flag is set.
struct CancelFlag final : CaDiCaL::Terminator {
    const std::atomic<bool>* flag = nullptr;
    const std::atomic<bool>* rival = nullptr;
    bool terminate() override { return isSet(flag) || isSet(rival); }
};

// Counts the clauses the solver learns, one per conflict: the unit a budget is spent in. When the
// engine shares, offers the short ones over the formula's own variables to the exchange.
struct LearntClauses final : CaDiCaL::Learner {
    long conflicts = 0;
    ClauseExchange* exchange = nullptr;
    int id = 0;
    int variables = 0;  // the formula's own
    std::vector<int> clause;
    bool own = true;
    // Called with the size of each clause learnt. Returning false spares the literal-by-literal
    // calls to learn, but the conflict is counted either way.
    bool learning(int size) override {
        ++conflicts;
        if (exchange == nullptr || size > ClauseExchange::kLongest) return false;
        clause.clear();
        own = true;
        return true;
    }
    void learn(int lit) override {
        if (lit != 0) {
            clause.push_back(lit);
            // Numbers above `variables` are switch-off literals of this solver's counts. A clause
            // derived from a blocking clause keeps that literal, so one without it follows from
            // the formula alone and holds in the other solvers too.
            own = own && std::abs(lit) <= variables;
        } else if (own) {
            exchange->offer(id, clause);
        }
    }
};

}  // namespace

struct SatEngine::Solver {
    CaDiCaL::Solver sat;
    CancelFlag cancel;
    LearntClauses tally;

    explicit Solver(const SatSetup& setup) {
        // The configuration goes first because it sets several options at once, which the single
        // ones may then override. Both must come before the first clause: CaDiCaL takes
        // configurations and most options only while it is still being set up.
        if (!setup.configuration.empty()) sat.configure(setup.configuration.c_str());
        for (const auto& [name, value] : setup.options) sat.set(name.c_str(), value);
        sat.set("quiet", 1);
        sat.connect_terminator(&cancel);
        sat.connect_learner(&tally);
    }
    ~Solver() {
        sat.disconnect_terminator();
        sat.disconnect_learner();
    }
};

SatEngine::SatEngine(SatSetup setup) : setup_(std::move(setup)) {}
SatEngine::~SatEngine() = default;

SatSetup SatEngine::usualSetup() {
    // CaDiCaL's configuration for satisfiable formulas (stable search only); bounded variable
    // elimination off: on the sudoku formula it costs more than it saves (see bench/README.md,
    // "The satisfiability back end").
    return SatSetup{"sat", {{"elim", 0}}};
}

std::vector<counting::Cand> allowedValues(const Board& board) {
    const int n = board.size();
    // The low n bits, one per value: for n = 9 this is 512 - 1 = 511.
    const counting::Cand full = (counting::Cand{1} << n) - 1;
    std::vector<counting::Cand> allowed(toSize(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The board is indexed column first, the result row by row. Values count from 0 and a
            // negative one marks an empty cell, so a placed 4 becomes the mask 16.
            const TFeld& f = board.Arr[x][y];
            at(allowed, y * n + x) = f.Value >= 0 ? counting::Cand{1} << f.Value : static_cast<counting::Cand>(f.Cand) & full;
        }
    return allowed;
}

void SatEngine::load(const Board& board) { load(board.size(), board.Diagonale, allowedValues(board).data()); }

void SatEngine::load(int n, bool diagonal, const counting::Cand* allowed) {
    n_ = n;
    diagonal_ = diagonal;
    allowed_.assign(allowed, allowed + n * n);
    // The solver stays as it is; the next prepare compares its formula with the new masks.
    prepared_ = false;
}

void SatEngine::prepare() {
    if (prepared_) return;
    prepared_ = true;
    reused_ = solver_ != nullptr && formulaN_ == n_ && formulaDiagonal_ == diagonal_;
    // The formula serves only if it has a variable for every value now allowed. With {1, 3, 5} in
    // the formula, {3, 5} can be asked by assumptions, but {3, 6} needs a new formula, since 6 has
    // no variable there.
    for (int c = 0; reused_ && c < n_ * n_; ++c)
        if ((at(allowed_, c) & ~at(formulaAllowed_, c)) != 0) reused_ = false;
    if (!reused_) build();
    collectAssumptions();
}

void SatEngine::build() {
    solver_ = std::make_unique<Solver>(setup_);
    formulaN_ = n_;
    formulaDiagonal_ = diagonal_;
    formulaAllowed_ = allowed_;
    const int n = n_;
    const KindUnits& kindUnits = KindUnits::of(kindOfEdge(n).value_or(Kind::Pentadoku));
    // 0 can mark a missing variable because CaDiCaL numbers variables from 1; in a clause, 0 is
    // the end mark.
    variable_.assign(toSize(n * n * n), 0);
    variables_ = 0;
    // Numbers run densely by cell, then value: if cell 0 allows {2, 5} and cell 1 allows {5}, they
    // get 1, 2 and 3. Equal masks therefore give equal numbering, on which sameFormulaAs and the
    // sharing of clauses rest.
    for (int c = 0; c < n * n; ++c)
        for (int v : valuesOf(at(allowed_, c))) at(variable_, c * n + v) = ++variables_;
    // A new solver starts with an empty tally, so the exchange set by shareThrough has to be wired
    // in again. The variable count is taken now, before exclude adds switch-off literals above it.
    solver_->tally.variables = variables_;
    solver_->tally.exchange = exchange_;
    solver_->tally.id = exchangeId_;
    CaDiCaL::Solver& s = solver_->sat;
    const auto var = [&](int c, int v) { return at(variable_, c * n + v); };
    // One two-literal clause per pair: 4 literals give 6 clauses.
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
    // Units: row i, column i and block i in turn, then the two diagonals. A pair of cells that an earlier unit
    // holds too already has its clause.
    //
    // Left out on measurement (bench/README.md, "The satisfiability back end"): a variable per
    // block, line of the block and value for "the value stands where they meet", so that
    // propagation finds a value confined to one line of a block: a few conflicts fewer, each dearer.
    std::vector<int> units;
    for (int i = 0; i < n; ++i)
        for (int first : {0, n, 2 * n}) units.push_back(first + i);
    if (diagonal_) units.insert(units.end(), {kindUnits.diagonalUnit(), kindUnits.antiDiagonalUnit()});
    const auto shareLine = [&](int a, int b) {
        return kindUnits.rowUnit(a) == kindUnits.rowUnit(b) || kindUnits.columnUnit(a) == kindUnits.columnUnit(b);
    };
    for (int u : units) {
        const UnitType type = kindUnits.type(u);
        const bool block = type == UnitType::Block;
        const bool line = type == UnitType::Row || type == UnitType::Column;
        for (int v = 0; v < n; ++v) {
            std::vector<int> cells;
            for (int c : kindUnits.cells(u))
                if (holds(at(allowed_, c), v)) cells.push_back(c);
            lits.clear();
            for (int c : cells) lits.push_back(var(c, v));
            // In a unit of n cells this follows from the other clauses, but stated outright it
            // lets propagation place a value as soon as one cell is left for it.
            atLeastOne(lits);
            for (std::size_t i = 0; i < cells.size(); ++i)
                for (std::size_t j = i + 1; j < cells.size(); ++j) {
                    const int a = cells[i], b = cells[j];
                    // Rows and columns write all their pairs, so a block skips pairs in one line:
                    // cells 0 and 1 at n = 9 share row 0. A diagonal also skips pairs that lie in
                    // one block.
                    const bool covered = !line && (shareLine(a, b) || (!block && kindUnits.blockUnit(a) == kindUnits.blockUnit(b)));
                    if (covered) continue;
                    s.add(-var(a, v));
                    s.add(-var(b, v));
                    s.add(0);
                }
        }
    }
}

// A cell narrowed to one value needs a single positive literal, as its clauses rule out the rest;
// otherwise each lost value is denied. From {1, 4, 7}, the mask {4} assumes 4, while {1, 4}
// assumes not 7.
void SatEngine::collectAssumptions() {
    assumptions_.clear();
    if (!reused_) return;
    for (int c = 0; c < n_ * n_; ++c) {
        const counting::Cand now = at(allowed_, c);
        const counting::Cand before = at(formulaAllowed_, c);
        if (now == before) continue;
        if (isSingle(now)) {
            assumptions_.push_back(at(variable_, c * n_ + lowestValue(now)));
        } else {
            for (int v : valuesOf(before & ~now)) assumptions_.push_back(-at(variable_, c * n_ + v));
        }
    }
}

void SatEngine::shareThrough(ClauseExchange* exchange, int id, long slice) {
    exchange_ = exchange;
    exchangeId_ = id;
    // At least one conflict per slice, so that the loop in solveNext can make headway.
    slice_ = std::max(slice, 1L);
    // Reading starts at the beginning of the new exchange.
    exchangeSeen_ = 0;
    if (solver_) {
        solver_->tally.exchange = exchange;
        solver_->tally.id = id;
    }
}

// The clauses are added for good, not just for this count, which is sound only while all sharers
// have the same formula. Run it between solves: adding a clause discards the model that lastModel
// reads.
void SatEngine::takeShared() {
    if (exchange_ == nullptr) return;
    incoming_.clear();
    exchange_->takeNew(exchangeId_, exchangeSeen_, incoming_);
    CaDiCaL::Solver& s = solver_->sat;
    for (const std::vector<int>& clause : incoming_) {
        for (int lit : clause) s.add(lit);
        s.add(0);
    }
}

void SatEngine::readyNow() { prepare(); }

bool SatEngine::sameFormulaAs(const SatEngine& other) const {
    // Compares what the formulas were built from, not the loaded positions. Differing assumptions
    // do no harm, since learnt clauses do not depend on them.
    return solver_ && other.solver_ && formulaN_ == other.formulaN_ && formulaDiagonal_ == other.formulaDiagonal_ &&
           formulaAllowed_ == other.formulaAllowed_;
}

void SatEngine::dropFormula() {
    solver_.reset();
    prepared_ = false;
}

counting::CountResult SatEngine::count(const counting::CountRequest& request) {
    counting::CountResult result;
    bool more = startCount(request, result.cancelled);
    while (more) {
        const Step step = solveNext();
        if (step != Step::Completion) {
            result.cancelled = step == Step::Stopped;
            result.budgetSpent = step == Step::BudgetSpent;
            break;
        }
        ++result.completions;
        // The model must be read before exclude adds a clause, which ends the solver's satisfied
        // state.
        counting::Grid g = lastModel();
        more = result.completions < request.limit && mayHaveMore();
        if (more) exclude(g);
        if (request.found != nullptr) request.found->push_back(std::move(g));
    }
    finishCount();
    return result;
}

bool SatEngine::stopped() const { return isSet(run_.cancel) || isSet(rivalDone_); }

bool SatEngine::startCount(const counting::CountRequest& request, bool& cancelled, const std::vector<Fix>& cube) {
    conflicts_.clear();
    run_ = {};
    run_.cancel = request.cancel;
    run_.only = request.only;
    run_.budgetLeft = request.budget;
    // Tested before prepare, so a count already cancelled builds no formula; finishCount must
    // therefore cope with having no solver.
    if (stopped()) {
        cancelled = true;
        return false;
    }
    prepare();
    const int cells = n_ * n_;
    for (int c = 0; c < cells; ++c)
        if (at(allowed_, c) == 0) return false;
    if (request.only && !holds(at(allowed_, request.only->cell), request.only->value)) return false;
    std::vector<bool> fixed(toSize(cells), false);
    if (request.only) at(fixed, request.only->cell) = true;
    for (const Fix& f : cube) {
        const bool allowed = holds(at(allowed_, f.cell), f.value);
        if (f.holds && !allowed) return false;
        // Denying a value the cell cannot hold is no restriction, and there is no variable to
        // deny.
        if (!allowed) continue;  // holds another value anyway
        const int variable = at(variable_, f.cell * n_ + f.value);
        run_.cube.push_back(f.holds ? variable : -variable);
        if (f.holds) at(fixed, f.cell) = true;
    }
    solver_->cancel.flag = request.cancel;
    // Completions of this count can differ only in these cells. A cell with a denied value stays
    // in the list even if one value remains, as with {3, 8} and not 3; mayHaveMore may then be
    // true when nothing is left, which the next solve finds out.
    for (int c = 0; c < cells; ++c)
        if (!isSingle(at(allowed_, c)) && !at(fixed, c)) run_.open.push_back(c);
    return true;
}

SatEngine::Step SatEngine::solveNext() {
    if (stopped()) return Step::Stopped;
    CaDiCaL::Solver& s = solver_->sat;
    solver_->cancel.rival = rivalDone_;
    // Counts on across the slices of this call, while budgetLeft is lowered only at its end. With
    // 5000 left and slices of 2000, the limits are about 2000, 2000 and 1000.
    solver_->tally.conflicts = 0;
    int answer = 0;
    for (;;) {  // one solve, or slices of one between which the clauses of others come in
        takeShared();
        // Assumptions and limits last for one solve in CaDiCaL, so every slice sets them afresh.
        for (int lit : assumptions_) s.assume(lit);
        if (run_.only) s.assume(at(variable_, run_.only->cell * n_ + run_.only->value));
        for (int lit : run_.cube) s.assume(lit);
        if (run_.switchOff != 0) s.assume(run_.switchOff);
        long limit = exchange_ != nullptr ? slice_ : -1;
        if (run_.budgetLeft) {
            const long left = std::max(0L, *run_.budgetLeft - solver_->tally.conflicts);
            limit = limit < 0 ? left : std::min(limit, left);
        }
        // Capped at 2^30 so that the cast to int cannot overflow.
        if (limit >= 0) s.limit("conflicts", static_cast<int>(std::min<long>(limit, 1L << 30)));
        answer = s.solve();
        const bool budgetSpent = run_.budgetLeft && solver_->tally.conflicts >= *run_.budgetLeft;
        // Another slice follows only when the slice limit alone ended the solve.
        if (answer != 0 || exchange_ == nullptr || stopped() || budgetSpent) break;
    }
    // The rival's flag may not outlive the solve, so no pointer to it is kept in the terminator.
    solver_->cancel.rival = nullptr;
    conflicts_.push_back(solver_->tally.conflicts);
    if (run_.budgetLeft) run_.budgetLeft = std::max(0L, *run_.budgetLeft - solver_->tally.conflicts);
    if (answer == kUnsatisfiable) return Step::NoMore;
    if (answer == kSatisfiable) return Step::Completion;
    return stopped() ? Step::Stopped : Step::BudgetSpent;
}

// Valid only right after solveNext reports a completion, before anything is added to the solver.
// Cells with one allowed value are read from the mask without asking it.
counting::Grid SatEngine::lastModel() const {
    const int cells = n_ * n_;
    CaDiCaL::Solver& s = solver_->sat;
    counting::Grid g(toSize(cells));
    for (int c = 0; c < cells; ++c) {
        const counting::Cand m = at(allowed_, c);
        int value = lowestValue(m);
        if (!isSingle(m))
            for (int v : valuesOf(m))
                if (s.val(at(variable_, c * n_ + v)) > 0) {
                    value = v;
                    break;
                }
        if (run_.only && c == run_.only->cell) value = run_.only->value;
        at(g, c) = static_cast<std::int8_t>(value);
    }
    return g;
}

// With open cells 3 and 7 holding 2 and 5, the clause says: switched off, or cell 3 is not 2, or
// cell 7 is not 5. Any other completion differs in an open cell and passes. The grid must use only
// values the formula has, since a missing variable is 0 and would end the clause early.
void SatEngine::exclude(const counting::Grid& g) {
    CaDiCaL::Solver& s = solver_->sat;
    if (run_.switchOff == 0) run_.switchOff = ++variables_;
    s.add(-run_.switchOff);
    for (int c : run_.open) s.add(-at(variable_, c * n_ + at(g, c)));
    s.add(0);
}

void SatEngine::finishCount() {
    if (run_.switchOff != 0) {
        CaDiCaL::Solver& s = solver_->sat;
        // This unit clause satisfies all of the count's blocking clauses for good, so a later
        // count on the same formula can find those completions again.
        s.add(-run_.switchOff);
        s.add(0);
    }
    // The request's flag may be gone after the count, so the terminator must not keep pointing to
    // it.
    if (solver_) solver_->cancel.flag = nullptr;
    run_ = {};
}

}  // namespace rastrix::sat

#pragma once
// The counter's second search: the position as a satisfiability problem for a conflict-driven
// solver (CaDiCaL). Clause learning and restarts settle the hard 16 x 16 and 25 x 25 positions
// on which the bit-mask search can branch for minutes.
//
// The formula has one variable per cell and value the position allows (a placed cell allows its
// value only) and says: each cell holds exactly one value; each value stands exactly once in
// every row, column, block and, with the diagonal rule, both diagonals. Every model is a
// completion and every completion a model. A count solves, blocks the completion found with a
// clause and solves again, up to the limit.
//
// One solver serves many positions: a position that allows no value the solver's formula does
// not allow (a later position of the same search) is asked as assumptions on that formula, so
// what the solver has learnt stays. The clauses that block a count's completions hang on a
// literal of that count, which is switched off when the count ends.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "solver/counting/counter_engine.hpp"
#include "solver/sat/clause_exchange.hpp"
#include "solver/tuning.hpp"

namespace rastrix::sat {

// How a solver is set up: one of CaDiCaL's configurations ("sat", "unsat", ...; none when empty)
// and options set after it. Every setup gives every count the same number; the time and which
// completions a count finds differ.
struct SatSetup {
    std::string configuration;
    std::vector<std::pair<std::string, int>> options;
};

// The values each cell y * N + x of the board allows: its value for a placed cell, its
// candidates for an empty one.
std::vector<counting::Cand> allowedValues(const Board& board);

class SatEngine final : public counting::CounterEngine {
public:
    explicit SatEngine(SatSetup setup = {});
    ~SatEngine() override;

    // The setup the counter's solvers use: CaDiCaL's configuration for satisfiable formulas,
    // bounded variable elimination off.
    static SatSetup usualSetup();

    // Takes the position; the solver is set up by the first count that needs it.
    void load(const Board& board) override;
    // The same from the values each cell y * N + x allows (one value for a placed cell).
    void load(int n, bool diagonal, const counting::Cand* allowed);

    // A second flag that stops a solve as the request's cancel flag does (the count then reports
    // itself cancelled): set by a rival that settled the same solve first.
    void stopWhen(const std::atomic<bool>* flag) { rivalDone_ = flag; }

    // Conflicts of each solve of the last count (for benchmarks).
    const std::vector<long>& lastConflicts() const { return conflicts_; }

    // Completions in no particular order (the order of the request is not kept). The budget, when
    // given, is in conflicts of the solver, shared by the solves of one count.
    counting::CountResult count(const counting::CountRequest& request) override;

    // One count in steps, for solvers that share clauses or race solve by solve (sat_split.hpp,
    // bench/sat_portfolio.hpp). A count is startCount, then solveNext until it reports no
    // completion; after each completion, while more are wanted and mayHaveMore, exclude it
    // (lastModel) before the next solve; finishCount.
    enum class Step { Completion, NoMore, Stopped, BudgetSpent };
    // A condition on one cell that a count may add to its request: the cell holds the value, or
    // (holds false) it holds another one.
    struct Fix {
        int cell;
        int value;
        bool holds;
    };
    // False when the count is settled without solving: no completion, or cancelled (then
    // `cancelled` is set). finishCount ends the count either way. With `cube`, only completions
    // that meet each of its conditions count.
    bool startCount(const counting::CountRequest& request, bool& cancelled, const std::vector<Fix>& cube = {});
    Step solveNext();
    counting::Grid lastModel() const;
    bool mayHaveMore() const { return !run_.open.empty(); }
    // Excludes a completion of this count (one that meets its conditions), found by this solver
    // or by another of the same position.
    void exclude(const counting::Grid& g);
    void finishCount();

    // Sets the solver up for the loaded position now rather than at the next count.
    void readyNow();
    // Whether both solvers are set up with one formula (the same variables for the same cells
    // and values), so that a clause learnt by one follows in the other.
    bool sameFormulaAs(const SatEngine& other) const;
    // Forgets the formula and what was learnt; the next count builds the loaded position's.
    void dropFormula();
    // Offers what this solver learns to `exchange` as solver `id` and takes in what the others
    // offer there, between slices of `slice` conflicts of each solve; nullptr ends that. Only for
    // solvers of one formula (sameFormulaAs).
    void shareThrough(ClauseExchange* exchange, int id, long slice = kSliceConflicts);

    // Conflicts a solve runs between two looks at the exchange (solver/tuning.hpp).
    static constexpr long kSliceConflicts = tuning::kSliceConflicts;

private:
    struct Solver;
    // The count that runs.
    struct Run {
        const std::atomic<bool>* cancel = nullptr;
        std::optional<counting::CellValue> only;
        std::optional<long> budgetLeft;  // conflicts; none: no limit
        std::vector<int> open;  // the cells a completion may fill in more than one way
        std::vector<int> cube;  // the literals of the count's conditions
        int switchOff = 0;      // the literal the count's blocking clauses hang on
    };

    bool stopped() const;
    void takeShared();

    // Builds a new formula for the loaded position unless the one on hand serves.
    void prepare();
    void build();
    // The assumptions that narrow the formula to the loaded position.
    void collectAssumptions();

    SatSetup setup_;
    const std::atomic<bool>* rivalDone_ = nullptr;
    Run run_;
    std::vector<long> conflicts_;
    int n_ = 0;
    bool diagonal_ = false;
    std::vector<counting::Cand> allowed_;  // per cell y * N + x: the values the loaded position allows
    bool prepared_ = false;

    std::unique_ptr<Solver> solver_;
    int formulaN_ = 0;
    bool formulaDiagonal_ = false;
    std::vector<counting::Cand> formulaAllowed_;  // what the solver's formula allows
    std::vector<int> variable_;         // per cell * N + value: the variable, 0 where the formula has none
    int variables_ = 0;
    std::vector<int> assumptions_;
    bool reused_ = false;

    ClauseExchange* exchange_ = nullptr;
    int exchangeId_ = 0;
    std::size_t exchangeSeen_ = 0;
    long slice_ = kSliceConflicts;
    std::vector<std::vector<int>> incoming_;
};

}  // namespace rastrix::sat

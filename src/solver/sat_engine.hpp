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

#include <memory>
#include <vector>

#include "solver/counter_engine.hpp"

namespace rastrix::counting {

class SatEngine final : public CompletionCounter::Engine {
public:
    SatEngine();
    ~SatEngine() override;

    // Takes the position; the solver is set up by the first count that needs it.
    void load(const Board& board) override;

    // Completions in no particular order (the order of the request is not kept). The budget, when
    // given, is in conflicts of the solver, shared by the solves of one count.
    CountResult count(const CountRequest& request) override;

    // Whether the last count ran on the formula of an earlier position (for tests).
    bool reusedFormula() const { return reused_; }

private:
    struct Solver;

    // Builds a new formula for the loaded position unless the one on hand serves.
    void prepare();
    void build();
    // The assumptions that narrow the formula to the loaded position.
    void collectAssumptions();

    int n_ = 0;
    bool diagonal_ = false;
    std::vector<Cand> allowed_;  // per cell y * N + x: the values the loaded position allows
    bool prepared_ = false;

    std::unique_ptr<Solver> solver_;
    int formulaN_ = 0;
    bool formulaDiagonal_ = false;
    std::vector<Cand> formulaAllowed_;  // what the solver's formula allows
    std::vector<int> variable_;         // per cell * N + value: the variable, 0 where the formula has none
    int variables_ = 0;
    std::vector<int> assumptions_;
    bool reused_ = false;
};

}  // namespace rastrix::counting

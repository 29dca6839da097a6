#pragma once
// A benchmark's and its tests' subject, not the program's: the counter runs one solver per thread
// and splits a count over them (solver/sat/sat_split.hpp); bench/README.md tells why.
//
// Several satisfiability solvers, each set up another way, race on every solve of a count: the
// first to find a completion, or to prove there is no further one, answers and stops the others;
// a completion found is then excluded in every solver before the next solve. Each solver is
// exact, so the count never depends on which one wins; which completions a count with more than
// `limit` of them reports may (no solver keeps an order). A hard solve takes the setups very
// different times, and the race costs about the quickest one's, solve by solve: the setup that
// finds a completion quickest is often not the one that proves there is no other quickest.
//
// Every solver keeps its own formula and what it has learnt, also from the solves it lost.
// A count with a budget runs on the first solver alone.

#include <memory>
#include <optional>
#include <vector>

#include "solver/counting/counter_engine.hpp"
#include "solver/sat/sat_engine.hpp"

namespace rastrix::sat {

class SatPortfolio final : public counting::CounterEngine {
public:
    // One solver for each setup; the first one runs on the calling thread, each other on a
    // thread of its own while a count runs.
    explicit SatPortfolio(const std::vector<SatSetup>& setups);
    ~SatPortfolio() override;

    void load(const Board& board) override;
    void load(int n, bool diagonal, const counting::Cand* allowed);
    counting::CountResult count(const counting::CountRequest& request) override;

    // Conflicts of the winner of each solve of the last count that raced (for benchmarks).
    const std::vector<long>& lastConflicts() const { return conflicts_; }

    // The usual setup (SatEngine::usualSetup), each further solver with another seed: `solvers`
    // of them (at least one).
    static std::vector<SatSetup> usualSetups(int solvers);

private:
    // Runs the next solve of the count on every solver at once; the first answer wins. Returns
    // its solver, none when the count was cancelled.
    std::optional<int> race();

    std::vector<std::unique_ptr<SatEngine>> engines_;
    std::vector<SatEngine::Step> steps_;  // per solver, what its last solve of a race gave
    std::vector<long> conflicts_;
};

}  // namespace rastrix::sat

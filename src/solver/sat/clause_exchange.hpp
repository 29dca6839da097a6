#pragma once
// Short learnt clauses that satisfiability solvers of one formula hand one another while they
// count parts of the same count: what one of them has proved spares the others proving it again.
// A clause learnt from a formula follows from it, so it may be added to any solver of that same
// formula; only clauses over the formula's own variables are offered (not over the literals a
// count's blocking clauses hang on). That holds as long as the solver rewrites its formula only
// into clauses that follow from it, or drops clauses: so with CaDiCaL's variable elimination,
// probing, vivification, subsumption and equivalent literals, but not with its instantiation,
// which strengthens clauses beyond what follows; that one must stay off (it is by default).

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "solver/tuning.hpp"

namespace rastrix::sat {

class ClauseExchange {
public:
    // Clauses of at most this many literals are offered (solver/tuning.hpp).
    static constexpr int kLongest = tuning::kLongestSharedClause;

    // Offers a clause learnt by solver `from`.
    void offer(int from, const std::vector<int>& clause);
    // Appends to `out` the clauses the other solvers offered since `seen` and moves `seen` on.
    void takeNew(int to, std::size_t& seen, std::vector<std::vector<int>>& out) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, std::vector<int>>> clauses_;  // solver, clause
};

}  // namespace rastrix::sat

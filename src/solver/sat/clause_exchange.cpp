/*
 * Keeps one append-only list under a mutex, read by each caller from its own position.
 */
#include "solver/sat/clause_exchange.hpp"

namespace rastrix::sat {

void ClauseExchange::offer(int from, const std::vector<int>& clause) {
    const std::lock_guard lock(mutex_);
    clauses_.emplace_back(from, clause);
}

void ClauseExchange::takeNew(int to, std::size_t& seen, std::vector<std::vector<int>>& out) const {
    const std::lock_guard lock(mutex_);
    // Own clauses are skipped yet still move `seen` past them.
    for (; seen < clauses_.size(); ++seen)
        if (clauses_[seen].first != to) out.push_back(clauses_[seen].second);
}

}  // namespace rastrix::sat

#include "sat_portfolio.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

namespace rastrix::sat {

namespace {

// Runs solve(i, settled) for the solvers i = 0 .. solvers - 1 at once, the first on the calling
// thread, and returns the first i whose solve ended otherwise than stopped, if any. `settled` is
// set as soon as there is one; each solve is to stop when it sees it set.
template <class Solve>
std::optional<int> firstToSettle(int solvers, Solve solve) {
    constexpr int kNone = -1;  // no solver number
    std::atomic<bool> settled{false};
    std::atomic<int> winner{kNone};
    const auto run = [&](int i) {
        if (solve(i, static_cast<const std::atomic<bool>&>(settled)) == SatEngine::Step::Stopped) return;
        int none = kNone;
        if (winner.compare_exchange_strong(none, i)) settled = true;
    };
    {
        std::vector<std::jthread> rivals;
        for (int i = 1; i < solvers; ++i) rivals.emplace_back(run, i);
        run(0);
    }
    const int first = winner.load();
    if (first == kNone) return std::nullopt;
    return first;
}

}  // namespace

SatPortfolio::SatPortfolio(const std::vector<SatSetup>& setups) {
    for (const SatSetup& setup : setups) engines_.push_back(std::make_unique<SatEngine>(setup));
}

SatPortfolio::~SatPortfolio() = default;

void SatPortfolio::load(const Board& board) {
    for (auto& e : engines_) e->load(board);
}

void SatPortfolio::load(int n, bool diagonal, const counting::Cand* allowed) {
    for (auto& e : engines_) e->load(n, diagonal, allowed);
}

counting::CountResult SatPortfolio::count(const counting::CountRequest& request) {
    if (engines_.size() == 1 || request.budget) {
        const counting::CountResult r = engines_.front()->count(request);
        conflicts_ = engines_.front()->lastConflicts();
        return r;
    }
    counting::CountResult result;
    conflicts_.clear();
    bool settled = true;  // without solving: the position is the same for every solver
    for (auto& e : engines_) settled = !e->startCount(request, result.cancelled) && settled;
    while (!settled) {
        const std::optional<int> w = race();
        if (!w) {
            result.cancelled = true;
            break;
        }
        SatEngine& winner = *engines_[static_cast<std::size_t>(*w)];
        conflicts_.push_back(winner.lastConflicts().back());
        const SatEngine::Step step = steps_[static_cast<std::size_t>(*w)];
        if (step == SatEngine::Step::NoMore) break;
        if (step == SatEngine::Step::BudgetSpent) {  // not asked with a budget; kept for safety
            result.budgetSpent = true;
            break;
        }
        ++result.completions;
        counting::Grid g = winner.lastModel();
        const bool last = result.completions >= request.limit || !winner.mayHaveMore();
        if (!last)
            for (auto& e : engines_) e->exclude(g);
        if (request.found != nullptr) request.found->push_back(std::move(g));
        settled = last;
    }
    for (auto& e : engines_) e->finishCount();
    return result;
}

std::optional<int> SatPortfolio::race() {
    steps_.assign(engines_.size(), SatEngine::Step::Stopped);
    return firstToSettle(static_cast<int>(engines_.size()), [&](int i, const std::atomic<bool>& settled) {
        SatEngine& e = *engines_[static_cast<std::size_t>(i)];
        e.stopWhen(&settled);
        const SatEngine::Step step = e.solveNext();
        e.stopWhen(nullptr);
        return steps_[static_cast<std::size_t>(i)] = step;
    });
}

std::vector<SatSetup> SatPortfolio::usualSetups(int solvers) {
    std::vector<SatSetup> setups;
    for (int i = 0; i < std::max(solvers, 1); ++i) {
        SatSetup setup = SatEngine::usualSetup();
        if (i > 0) setup.options.emplace_back("seed", i);
        setups.push_back(std::move(setup));
    }
    return setups;
}

}  // namespace rastrix::sat

#include "solver/sat_split.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "solver/clause_exchange.hpp"
#include "solver/sat_portfolio.hpp"

namespace rastrix::counting {

namespace {

// What one part of a split count gave.
struct Part {
    bool ran = false;
    CountResult result;
    std::vector<Grid> found;
    std::vector<long> conflicts;
};

}  // namespace

SatSplit::SatSplit(SatSetup setup, long slice) : setup_(std::move(setup)), slice_(slice) {}
SatSplit::~SatSplit() = default;

SatSetup SatSplit::usualSetup() {
    SatSetup setup = SatPortfolio::usualSetups(1).front();
    setup.options.emplace_back("instantiate", 0);  // off already; the exchange needs it off
    return setup;
}

void SatSplit::load(int n, bool diagonal, const Cand* allowed) {
    n_ = n;
    diagonal_ = diagonal;
    allowed_.assign(allowed, allowed + n * n);
}

bool SatSplit::openCellsLeft() const {
    return std::any_of(allowed_.begin(), allowed_.end(), [](Cand m) { return !isSingle(m); });
}

// The open cells the proof is parted on: those with the fewest values, the first in row order
// among equals; none when some cell allows nothing.
std::vector<int> SatSplit::chainCells(int most) const {
    std::vector<int> open;
    for (int c = 0; c < n_ * n_; ++c) {
        const Cand m = at(allowed_, c);
        if (m == 0) return {};
        if (!isSingle(m)) open.push_back(c);
    }
    const auto fewer = [&](int a, int b) {
        const int va = countValues(at(allowed_, a)), vb = countValues(at(allowed_, b));
        return va != vb ? va < vb : a < b;
    };
    const std::size_t kept = std::min<std::size_t>(open.size(), toSize(std::max(most, 0)));
    std::partial_sort(open.begin(), open.begin() + static_cast<std::ptrdiff_t>(kept), open.end(), fewer);
    open.resize(kept);
    return open;
}

// The first completion: the solvers race, sharing what they learn; the first answer counts.
// Returns the winner, -1 when the count was cancelled.
int SatSplit::raceForFirst(const CountRequest& request, int used, std::vector<SatEngine::Step>& steps) {
    steps.assign(toSize(used), SatEngine::Step::Stopped);
    return firstToSettle(used, [&](int i, const std::atomic<bool>& settled) {
        SatEngine& e = *at(engines_, i);
        bool cancelled = false;
        if (!e.startCount(request, cancelled)) {  // the same for every solver: no completion, or cancelled
            if (!cancelled) at(steps, i) = SatEngine::Step::NoMore;
        } else {
            e.stopWhen(&settled);
            at(steps, i) = e.solveNext();
            e.stopWhen(nullptr);
        }
        return at(steps, i);
    });
}

CountResult SatSplit::count(const CountRequest& request, int threads) {
    const bool split = request.budget < 0 && request.cell < 0 && request.limit >= 2 && threads > 1;
    const int used = split ? threads : 1;
    while (static_cast<int>(engines_.size()) < used) {
        SatSetup setup = setup_;
        if (!engines_.empty()) setup.options.emplace_back("seed", static_cast<int>(engines_.size()));
        engines_.push_back(std::make_unique<SatEngine>(setup));
    }
    for (int i = 0; i < used; ++i) at(engines_, i)->load(n_, diagonal_, allowed_.data());
    conflicts_.clear();
    perSolver_.assign(toSize(used), 0);
    SatEngine& first = *engines_.front();
    if (!split) {
        const CountResult r = first.count(request);
        conflicts_ = first.lastConflicts();
        for (long c : conflicts_) perSolver_.front() += c;
        return r;
    }

    // Solvers that share clauses need one formula: when the kept ones differ, all start afresh.
    bool same = true;
    for (int i = 0; i < used; ++i) at(engines_, i)->readyNow();
    for (int i = 1; i < used; ++i) same = same && at(engines_, i)->sameFormulaAs(first);
    if (!same)
        for (int i = 0; i < used; ++i) {
            at(engines_, i)->dropFormula();
            at(engines_, i)->readyNow();
        }
    ClauseExchange exchange;
    for (int i = 0; i < used; ++i) at(engines_, i)->shareThrough(&exchange, i, slice_);
    const CountResult result = countShared(request, used);
    for (int i = 0; i < used; ++i) at(engines_, i)->shareThrough(nullptr, 0);
    return result;
}

CountResult SatSplit::countShared(const CountRequest& request, int used) {
    CountResult result;
    std::vector<SatEngine::Step> steps;
    const int w = raceForFirst(request, used, steps);
    const bool completion = w >= 0 && at(steps, w) == SatEngine::Step::Completion;
    const Grid known = completion ? at(engines_, w)->lastModel() : Grid{};
    if (w >= 0) conflicts_ = at(engines_, w)->lastConflicts();
    for (int i = 0; i < used; ++i)
        for (long c : at(engines_, i)->lastConflicts()) at(perSolver_, i) += c;
    for (int i = 0; i < used; ++i) at(engines_, i)->finishCount();
    result.cancelled = w < 0;
    if (!completion) return result;
    result.completions = 1;
    if (request.found != nullptr) request.found->push_back(known);
    if (request.limit < 2 || !openCellsLeft()) return result;

    // The others, part by part: with c1 .. ck the chain cells, part i holds the completions that
    // agree with the known one on c1 .. c(i-1) and not on ci, the last part those that agree on
    // all of them (the known one excluded). Each completion lies in exactly one part.
    const std::vector<int> chain = chainCells(kParts - 1);
    std::vector<std::vector<SatEngine::Fix>> cubes;
    for (std::size_t i = 0; i <= chain.size(); ++i) {
        std::vector<SatEngine::Fix> cube;
        for (std::size_t j = 0; j < i; ++j) cube.push_back({chain[j], at(known, chain[j]), true});
        if (i < chain.size()) cube.push_back({chain[i], at(known, chain[i]), false});
        cubes.push_back(std::move(cube));
    }
    const int wanted = request.limit - 1;
    std::vector<Part> parts(cubes.size());
    std::atomic<std::size_t> next{0};
    std::atomic<int> total{0};
    std::atomic<bool> enough{false};  // the parts counted so far reach the limit
    const auto work = [&](int i) {
        SatEngine& e = *at(engines_, i);
        e.stopWhen(&enough);
        while (!enough.load()) {
            const std::size_t k = next.fetch_add(1);
            if (k >= parts.size()) break;
            Part& p = parts[k];
            p.ran = true;
            bool cancelled = false;
            bool going = e.startCount(request, cancelled, cubes[k]);
            p.result.cancelled = cancelled;
            if (going && k + 1 == cubes.size()) e.exclude(known);
            while (going) {
                const SatEngine::Step s = e.solveNext();
                if (s != SatEngine::Step::Completion) {
                    p.result.cancelled = s == SatEngine::Step::Stopped;
                    break;
                }
                ++p.result.completions;
                p.found.push_back(e.lastModel());
                if (total.fetch_add(1) + 1 >= wanted) enough = true;
                going = p.result.completions < wanted && e.mayHaveMore();
                if (going) e.exclude(p.found.back());
            }
            p.conflicts = e.lastConflicts();
            for (long c : p.conflicts) at(perSolver_, i) += c;
            e.finishCount();
            if (p.result.cancelled) break;
        }
        e.stopWhen(nullptr);
    };
    {
        std::vector<std::jthread> helpers;
        for (int i = 1; i < used; ++i) helpers.emplace_back(work, i);
        work(0);
    }

    bool whole = true;  // every part counted to its end
    for (Part& p : parts) {
        whole = whole && p.ran && !p.result.cancelled;
        conflicts_.insert(conflicts_.end(), p.conflicts.begin(), p.conflicts.end());
        for (Grid& g : p.found) {
            if (result.completions >= request.limit) break;
            ++result.completions;
            if (request.found != nullptr) request.found->push_back(std::move(g));
        }
    }
    result.cancelled = result.completions < request.limit && !whole;
    return result;
}

}  // namespace rastrix::counting

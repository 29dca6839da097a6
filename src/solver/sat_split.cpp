#include "solver/sat_split.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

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

SatSplit::SatSplit(SatSetup setup) : setup_(std::move(setup)) {}
SatSplit::~SatSplit() = default;

SatSetup SatSplit::usualSetup() { return SatPortfolio::usualSetups(1).front(); }

void SatSplit::load(int n, bool diagonal, const Cand* allowed) {
    n_ = n;
    diagonal_ = diagonal;
    allowed_.assign(allowed, allowed + n * n);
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

CountResult SatSplit::count(const CountRequest& request, int threads) {
    const bool split = request.budget < 0 && request.cell < 0 && request.limit >= 2 && threads > 1;
    const int used = split ? threads : 1;
    while (static_cast<int>(engines_.size()) < used) engines_.push_back(std::make_unique<SatEngine>(setup_));
    for (int i = 0; i < used; ++i) at(engines_, i)->load(n_, diagonal_, allowed_.data());
    conflicts_.clear();
    SatEngine& first = *engines_.front();
    if (!split) {
        const CountResult r = first.count(request);
        conflicts_ = first.lastConflicts();
        return r;
    }

    // The first completion, on one solver.
    CountResult result;
    if (!first.startCount(request, result.cancelled)) {
        first.finishCount();
        return result;
    }
    const SatEngine::Step step = first.solveNext();
    conflicts_ = first.lastConflicts();
    if (step != SatEngine::Step::Completion) {
        first.finishCount();
        result.cancelled = step == SatEngine::Step::Stopped;
        return result;
    }
    Grid known = first.lastModel();
    const bool more = first.mayHaveMore();
    first.finishCount();
    result.completions = 1;
    if (request.found != nullptr) request.found->push_back(known);
    if (!more) return result;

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

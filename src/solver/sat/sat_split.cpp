#include "solver/sat/sat_split.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "solver/sat/clause_exchange.hpp"

namespace rastrix::sat {

// A part of a count, asked as a count on its cube: its completions are those that meet each
// condition of the cube and are none of those `excluded` names.
struct SatSplit::Part {
    std::vector<SatEngine::Fix> cube;
    std::vector<int> excluded;  // indices into Parting::known
    std::vector<int> key;       // completions are reported in the order of the parts' keys
    bool ran = false;
    bool cancelled = false;
    std::vector<counting::Grid> found;  // at most one: a part that finds one hands its rest on
    std::vector<long> conflicts;
};

// One count's parts and the threads that work on them.
struct SatSplit::Parting {
    explicit Parting(int threads) : partable(toSize(threads), 0), stop(toSize(threads)) {}

    // With the lock held: enough completions are found, and every solver is to stop.
    void setEnough() {
        enough = true;
        for (std::atomic<bool>& f : stop) f = true;
        wake.notify_all();
    }

    std::mutex mutex;  // guards what follows, except the atomics
    std::condition_variable wake;
    std::deque<Part> parts;  // a deque: a thread keeps a reference to its part while others are added
    std::size_t next = 0;    // the first part nobody has taken
    int working = 0;         // threads on a part
    std::vector<char> partable;  // per thread: it works on a part that it may part further
    std::deque<counting::Grid> known;      // completions that later parts exclude
    std::vector<std::atomic<bool>> stop;  // per thread: its solver is to stop
    int total = 0;                        // completions found
    std::atomic<bool> enough{false};      // as many as the count asks for
};

SatSplit::SatSplit(SatSetup setup, long slice, int pieces)
    : setup_(std::move(setup)), slice_(slice), pieces_(std::max(pieces, 1)) {}
SatSplit::~SatSplit() = default;

SatSetup SatSplit::usualSetup() {
    SatSetup setup = SatEngine::usualSetup();
    setup.options.emplace_back("instantiate", 0);  // off already; the exchange needs it off
    return setup;
}

void SatSplit::load(int n, bool diagonal, const counting::Cand* allowed) {
    n_ = n;
    diagonal_ = diagonal;
    allowed_.assign(allowed, allowed + n * n);
}

// The open cells, those with the fewest values first, in row order among equals; none when some
// cell allows nothing.
std::vector<int> SatSplit::cellsByFewest() const {
    std::vector<int> open;
    for (int c = 0; c < n_ * n_; ++c) {
        const counting::Cand m = at(allowed_, c);
        if (m == 0) return {};
        if (!isSingle(m)) open.push_back(c);
    }
    std::stable_sort(open.begin(), open.end(),
                     [&](int a, int b) { return countValues(at(allowed_, a)) < countValues(at(allowed_, b)); });
    return open;
}

counting::CountResult SatSplit::count(const counting::CountRequest& request, int threads) {
    const bool splittable = !request.budget && !request.only && request.limit >= 2 && threads > 1;
    const std::vector<int> byFewest = splittable ? cellsByFewest() : std::vector<int>{};
    // None when a cell allows nothing or no cell more than one value: one solve settles that.
    const bool split = !byFewest.empty();
    const int used = split ? threads : 1;
    while (static_cast<int>(engines_.size()) < used) {
        SatSetup setup = setup_;
        if (!engines_.empty()) setup.options.emplace_back("seed", static_cast<int>(engines_.size()));
        engines_.push_back(std::make_unique<SatEngine>(setup));
    }
    for (int i = 0; i < used; ++i) at(engines_, i)->load(n_, diagonal_, allowed_.data());
    conflicts_.clear();
    SatEngine& first = *engines_.front();
    if (!split) {
        const counting::CountResult r = first.count(request);
        conflicts_ = first.lastConflicts();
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
    const counting::CountResult result = countShared(request, used, byFewest);
    for (int i = 0; i < used; ++i) at(engines_, i)->shareThrough(nullptr, 0);
    return result;
}

counting::CountResult SatSplit::countShared(const counting::CountRequest& request, int used, const std::vector<int>& byFewest) {
    Parting parting(used);
    parting.parts.emplace_back();  // the whole count
    {
        std::vector<std::jthread> helpers;
        for (int i = 1; i < used; ++i) helpers.emplace_back([&, i] { work(parting, i, request, byFewest); });
        work(parting, 0, request, byFewest);
    }
    std::vector<const Part*> order;
    for (const Part& p : parting.parts) order.push_back(&p);
    std::sort(order.begin(), order.end(), [](const Part* a, const Part* b) { return a->key < b->key; });
    counting::CountResult result;
    bool whole = true;  // every part counted to its end
    for (const Part* p : order) {
        whole = whole && p->ran && !p->cancelled;
        conflicts_.insert(conflicts_.end(), p->conflicts.begin(), p->conflicts.end());
        for (const counting::Grid& g : p->found) {
            if (result.completions >= request.limit) break;
            ++result.completions;
            if (request.found != nullptr) request.found->push_back(g);
        }
    }
    result.cancelled = result.completions < request.limit && !whole;
    return result;
}

namespace {

// The first `most` cells of `byFewest` that the cube names nowhere.
std::vector<int> freeCells(const std::vector<int>& byFewest, const std::vector<SatEngine::Fix>& cube, std::size_t most) {
    std::vector<int> cells;
    for (int c : byFewest) {
        if (cells.size() >= most) break;
        if (std::none_of(cube.begin(), cube.end(), [c](const SatEngine::Fix& f) { return f.cell == c; })) cells.push_back(c);
    }
    return cells;
}

}  // namespace

void SatSplit::work(Parting& parting, int thread, const counting::CountRequest& request, const std::vector<int>& byFewest) {
    SatEngine& e = *at(engines_, thread);
    e.stopWhen(&at(parting.stop, thread));
    std::unique_lock lock(parting.mutex);
    for (;;) {
        // Nothing to take while others work: ask one of them to part what it works on.
        while (!parting.enough && parting.next >= parting.parts.size() && parting.working > 0) {
            for (std::size_t j = 0; j < parting.partable.size(); ++j)
                if (at(parting.partable, j) != 0) {
                    at(parting.partable, j) = 0;
                    at(parting.stop, j) = true;
                    break;
                }
            parting.wake.wait(lock);
        }
        if (parting.enough || parting.next >= parting.parts.size()) break;
        Part& part = parting.parts[parting.next++];
        ++parting.working;
        part.ran = true;
        for (bool again = true; again;) {
            again = false;
            at(parting.stop, thread) = parting.enough.load();
            std::vector<counting::Grid> excluded;
            for (int k : part.excluded) excluded.push_back(parting.known[toSize(k)]);
            const std::vector<SatEngine::Fix> cube = part.cube;
            const std::vector<int> partBy = freeCells(byFewest, cube, 1);  // the cell to part it by, if any
            lock.unlock();
            bool cancelled = false;
            const bool going = e.startCount(request, cancelled, cube);
            if (going)
                for (const counting::Grid& g : excluded) e.exclude(g);
            lock.lock();
            part.cancelled = cancelled;
            at(parting.partable, thread) = going && !partBy.empty() ? 1 : 0;
            parting.wake.notify_all();
            lock.unlock();
            std::optional<counting::Grid> completion;
            if (going) {
                const SatEngine::Step s = e.solveNext();
                const bool cancel = request.cancel != nullptr && request.cancel->load();
                if (s == SatEngine::Step::Completion) completion = e.lastModel();
                else if (s == SatEngine::Step::Stopped && !parting.enough && !cancel && at(parting.stop, thread))
                    again = true;  // asked to part its part
                else part.cancelled = s == SatEngine::Step::Stopped;
            }
            const bool more = completion && e.mayHaveMore();
            const std::vector<long> conflicts = e.lastConflicts();
            e.finishCount();
            lock.lock();
            at(parting.partable, thread) = 0;
            part.conflicts.insert(part.conflicts.end(), conflicts.begin(), conflicts.end());
            if (completion) {
                part.found.push_back(*completion);
                if (++parting.total >= request.limit) parting.setEnough();
                else if (more) handOnRest(parting, part, byFewest);
            } else if (again) {
                partByValues(parting, part, partBy.front());
            }
        }
        --parting.working;
        parting.wake.notify_all();
        if (part.cancelled) break;
    }
    lock.unlock();
    e.stopWhen(nullptr);
}

// The rest of a part that found a completion, in pieces along it: with c1 .. ck the first cells
// in fewest-values order that the part leaves open, piece i holds the completions that agree with
// it on c1 .. c(i-1) and not on ci, the last piece those that agree on all of them, it excluded.
void SatSplit::handOnRest(Parting& parting, const Part& part, const std::vector<int>& byFewest) const {
    const counting::Grid& found = part.found.back();
    parting.known.push_back(found);
    const int index = static_cast<int>(parting.known.size()) - 1;
    const std::vector<int> chain = freeCells(byFewest, part.cube, toSize(pieces_ - 1));
    std::vector<SatEngine::Fix> agreed = part.cube;
    for (std::size_t j = 0; j <= chain.size(); ++j) {
        Part& piece = parting.parts.emplace_back();
        piece.cube = agreed;
        piece.excluded = part.excluded;
        piece.key = part.key;
        piece.key.push_back(static_cast<int>(j) + 1);
        if (j < chain.size()) {
            piece.cube.push_back({at(chain, j), at(found, at(chain, j)), false});
            agreed.push_back({at(chain, j), at(found, at(chain, j)), true});
        } else {
            piece.excluded.push_back(index);
        }
    }
    parting.wake.notify_all();
}

// A part parted by the values of `cell`: the part itself goes on with the first of them, the
// others become parts of their own.
void SatSplit::partByValues(Parting& parting, Part& part, int cell) const {
    const std::vector<SatEngine::Fix> cube = part.cube;
    const std::vector<int> key = part.key;
    int index = 0;
    for (int v : valuesOf(at(allowed_, cell))) {
        Part& piece = index == 0 ? part : parting.parts.emplace_back();
        piece.cube = cube;
        piece.cube.push_back({cell, v, true});
        piece.excluded = part.excluded;
        piece.key = key;
        piece.key.push_back(index++);
    }
    parting.wake.notify_all();
}

}  // namespace rastrix::sat

#pragma once
// One count on several threads at once, each with a satisfiability solver of its own, the count
// parted among them as they go. The count starts as one part on one thread. A thread without a
// part asks one that works on a part to part it by the values of an open cell (the first in
// fewest-values order that the part leaves free); that thread goes on with the first value and
// hands the others out. A part that finds a completion hands the rest of it on in pieces along
// it: with c1 .. ck the part's free cells with the fewest values, piece i holds the completions
// that agree with it on c1 .. c(i-1) but not on ci, the last piece those that agree on all of
// c1 .. ck, the one found excluded. The parts have no completion in common and together hold
// every completion, so the count is their sum, whatever the timing. Once the count reaches the
// limit the parts still running stop.
//
// No thread repeats another's work, unlike solvers that race for the same completion (see
// bench/README.md, "The satisfiability back end").
//
// A count that finds all there are reports the same ones on every run, in the order of the parts
// (which depends on how the count was parted); one that stops at the limit may report others.
// Each solver keeps its formula and what it has learnt for the later positions of a search.

#include <memory>
#include <vector>

#include "solver/counting/counter_engine.hpp"
#include "solver/sat/sat_engine.hpp"
#include "solver/tuning.hpp"

namespace rastrix::sat {

class SatSplit {
public:
    // `slice`: conflicts between two looks of a solver at what the others have learnt; `pieces`:
    // how many pieces a part's rest is handed on in at most.
    explicit SatSplit(SatSetup setup, long slice = SatEngine::kSliceConflicts, int pieces = kParts);
    ~SatSplit();

    void load(int n, bool diagonal, const counting::Cand* allowed);

    // The count on `threads` threads (the calling one and threads - 1 more). A count with a budget
    // or with a cell fixed, a count up to one, a count on one thread, or one on a position without
    // open cells runs on the first solver.
    counting::CountResult count(const counting::CountRequest& request, int threads);

    // Conflicts of each solve of the last count, part after part (for benchmarks).
    const std::vector<long>& lastConflicts() const { return conflicts_; }

    // The setup of the first solver: the engine's usual one (SatEngine::usualSetup), with nothing
    // on that the clause exchange forbids; each further solver has another seed.
    static SatSetup usualSetup();

    // Pieces a part's rest is handed on in at most (solver/tuning.hpp).
    static constexpr int kParts = tuning::kSplitPieces;
    // The most threads the counter splits a count over (solver/tuning.hpp).
    static constexpr int kMostThreads = tuning::kMostSplitThreads;

private:
    struct Part;
    struct Parting;
    std::vector<int> cellsByFewest() const;
    counting::CountResult countShared(const counting::CountRequest& request, int used, const std::vector<int>& byFewest);
    // Takes parts and counts them on `thread` until the count is over.
    void work(Parting& parting, int thread, const counting::CountRequest& request, const std::vector<int>& byFewest);
    void handOnRest(Parting& parting, const Part& part, const std::vector<int>& byFewest) const;
    void partByValues(Parting& parting, Part& part, int cell) const;

    SatSetup setup_;
    long slice_;
    int pieces_;
    std::vector<std::unique_ptr<SatEngine>> engines_;
    int n_ = 0;
    bool diagonal_ = false;
    std::vector<counting::Cand> allowed_;
    std::vector<long> conflicts_;
};

}  // namespace rastrix::sat

#pragma once
// One count on several threads at once, each with a satisfiability solver of its own. A count up
// to two of a puzzle with one solution is two solves of about the same cost: one that finds the
// solution and one that proves there is no other. The first runs on one solver; the proof is
// then parted along the completion found: with c1 .. ck the open cells with the fewest values,
// part i asks for completions that agree with it on c1 .. c(i-1) but not on ci, the last part
// for those that agree on all of c1 .. ck, the one found excluded. The parts have no completion
// in common and together hold every completion but the one found, so the count is one plus
// their sum, whatever the timing. The threads take the parts in turn; once the count reaches
// the limit the parts still running stop.
//
// Completions are reported part by part in the order of the parts, so a count that finds all
// there are reports the same ones on every run; one that stops at the limit may report others.
// Each solver keeps its formula and what it has learnt for the later positions of a search.

#include <memory>
#include <vector>

#include "solver/counter_engine.hpp"
#include "solver/sat_engine.hpp"

namespace rastrix::counting {

class SatSplit {
public:
    // `slice`: conflicts between two looks of a solver at what the others have learnt.
    explicit SatSplit(SatSetup setup, long slice = SatEngine::kSliceConflicts);
    ~SatSplit();

    void load(int n, bool diagonal, const Cand* allowed);

    // The count on `threads` threads (the calling one and threads - 1 more). A count with a budget
    // or with a cell fixed, a count up to one, or a count on one thread runs on the first solver.
    CountResult count(const CountRequest& request, int threads);

    // Conflicts of each solve of the last count, the first completion's, then part after part
    // (for benchmarks).
    const std::vector<long>& lastConflicts() const { return conflicts_; }
    // Conflicts of the last count per solver, the lost part of a race included (for benchmarks:
    // the most of them bounds the count's time on threads that each have a core).
    const std::vector<long>& lastConflictsPerSolver() const { return perSolver_; }

    // The setup of the first solver: the first of the counter's racing ones (solver/
    // sat_portfolio.hpp), with nothing on that the clause exchange forbids; each further solver
    // has another seed, so that the race for the first completion is run on different searches.
    static SatSetup usualSetup();

    // Parts the proof is split into at most. On frisch_25x25 #9, #10, #1 and #15 on two threads
    // (`sat_bench --split 2`, one run each; the figures depend on the timing) the busiest solvers
    // took 410 878 conflicts with 8 parts and 398 838 with 16; more parts share more threads.
    static constexpr int kParts = 16;

private:
    std::vector<int> chainCells(int most) const;
    bool openCellsLeft() const;
    int raceForFirst(const CountRequest& request, int used, std::vector<SatEngine::Step>& steps);
    CountResult countShared(const CountRequest& request, int used);

    SatSetup setup_;
    long slice_;
    std::vector<std::unique_ptr<SatEngine>> engines_;
    int n_ = 0;
    bool diagonal_ = false;
    std::vector<Cand> allowed_;
    std::vector<long> conflicts_;
    std::vector<long> perSolver_;
};

}  // namespace rastrix::counting

#pragma once
// The solver's tuned values, one row each, with what chose it. The measurements and the commands
// that repeat them are in bench/README.md, under the heading named in brackets.

#include <cstddef>

namespace rastrix::tuning {

// ---- The search (solver/search) ----

// Known completions of a position whose neighbours are added before counting: by hand; 2 and 8
// measured no better since [The search].
inline constexpr int kExpandedPerLevel = 4;
// Branchings of a quick count before a value is left to its trial: none beat 50 and 200 once idle
// trials skip the loop [The search].
inline constexpr long kQuickCountBudget = 0;
// Branchings of a search's count before it goes to the satisfiability solver: 1000 against
// 200 / 5 000 / 20 000 on 25 x 25 positions [The search].
inline constexpr long kSearchBranchingsBeforeSat = 1000;
// Values a probe pass asks about before it borrows a lent worker: 16 against 256 and none
// [The search].
inline constexpr int kProbesForAHelper = 16;
// Known completions reach() scans on 25 x 25, newest first (all on the smaller kinds): 64
// against all [The search].
inline constexpr int kScannedCompletionsPentadoku = 64;
// Known completions kept at most (9 x 9 and 16 x 16 / 25 x 25): by hand, peak memory 27 MB
// measured with them [The search].
inline constexpr int kKeptCompletions = 2048;
inline constexpr int kKeptCompletionsPentadoku = 1024;

// ---- The counter (solver/completion_counter.cpp, solver/counting) ----

// Branchings of the bit-mask search on a 16 x 16 or 25 x 25 count before it goes to the
// satisfiability solver: by hand, keeps alphadoku on the bit-mask search [The counter's hand-over].
inline constexpr long kBranchingsBeforeSat = 20000;
// Branchings of the general engine's first run before its restarts: by hand; took the slowest
// counts measured from minutes to seconds [The general counter].
inline constexpr long kFirstRunBranchings = 65536;
// How far each restart of the general engine moves the start of its scan for the fewest values
// (cells; a prime, so that the starts spread) and the value it tries first: by hand, not measured.
inline constexpr int kRestartCellStep = 389;
inline constexpr int kRestartValueStep = 7;
// Room for pending locked-candidate checks of the general engine, per unit and value: by hand,
// not measured (once full, checks are skipped, which only leaves more to branch on).
inline constexpr int kLockedChecksPerUnitValue = 4;
// Branchings between two reads of a count's cancel flag: by hand, not measured; a count ends
// within a few hundred branchings of a cancel.
inline constexpr unsigned kBranchingsPerCancelRead = 256;
// Grids the 9 x 9 engine keeps for reuse: by hand; reuse measured against allocating each
// [The 9 x 9 counter].
inline constexpr std::size_t kSpareNineGrids = 1024;

// ---- The satisfiability back end (solver/sat) ----

// Conflicts between two clause exchanges of a split count: 8000 against 500 .. 32 000 on
// frisch_25x25 [The satisfiability back end].
inline constexpr long kSliceConflicts = 8000;
// Pieces a split count hands a part's rest on in at most: 16 against 8 and 32, within noise
// [The satisfiability back end].
inline constexpr int kSplitPieces = 16;
// The most threads a count is split over: by hand, not measured (the machines measured have two
// cores, and a count is parted only as its threads run out of work).
inline constexpr int kMostSplitThreads = 16;
// Longest learnt clause a solver offers to the others: by hand, a common bound for sharing.
inline constexpr int kLongestSharedClause = 8;

}  // namespace rastrix::tuning

#pragma once
// Completions of one position known so far, each kept once, and a cheap way to find more: a
// completion stays a completion when the values of two rows of one band (or two columns of one
// stack) are exchanged along a cycle, or when two values are exchanged everywhere, provided every
// changed cell is open in the position with its new value among its candidates and the diagonals
// still hold when that rule is on.

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "board/bits.hpp"
#include "board/board.hpp"
#include "board/indexing.hpp"
#include "solver/completion_counter.hpp"
#include "solver/tuning.hpp"

namespace rastrix::search {

class CompletionPool {
public:
    explicit CompletionPool(const Board& position);

    int size() const { return count(grids_); }
    const Grid& operator[](int i) const { return at(grids_, i); }

    // Adds a completion of the position unless it is known already; true when it was new.
    bool add(Grid&& grid);
    bool add(const Grid& grid);

    // Adds the neighbours of the i-th completion. With a cell to avoid, only neighbours that keep that
    // cell's value, and only the first new one. Returns how many were added.
    int expand(int i, std::optional<int> avoid = std::nullopt);

    // Looks for a known completion (the newest ones, see reachScanned) next to which lies one with
    // `value` in `cell`: two lines of one band or stack through the cell exchanged along the cycle
    // that brings the value there. Adds the first one found; true when it was new.
    bool reach(int cell, int value);

    // Moves the completions with `value` in `cell` into this pool, which belongs to the position
    // reached from the parent's by that value (so they are completions of it too), and drops the
    // parent's others: a search keeps one pool of grids at a time. The parent still remembers
    // every grid it held, so none of them is ever added to it as new again.
    void takeFrom(CompletionPool& parent, int cell, int value);

    // Moves every completion back to the parent's pool: a completion of a position reached from
    // the parent's is one of the parent's.
    void giveBack(CompletionPool& parent);

private:
    // Whether a grid may join: there is room, and it is new (then it is known from here on).
    bool admits(const Grid& grid);
    bool allowed(int cell, int value) const { return holds(at(cand_, cell), value); }
    bool diagonalsHold(const Grid& g) const;
    // Adds g with the cells listed exchanged pairwise (first[i] <-> second[i]).
    bool addExchange(const Grid& g, const std::vector<int>& first, const std::vector<int>& second,
                     std::optional<int> avoid);
    // Adds g with lines a and b exchanged along the cycle through position p; cell(line, p).
    template <class Cell>
    bool addLineCycle(const Grid& g, int a, int b, int p, Cell cell);

    // Known completions, newest first, that reach() looks at: on 25 x 25 the newest few; on
    // 16 x 16 a bound cost more than it saved, so there all are looked at (solver/tuning.hpp).
    int reachScanned() const { return n_ == 25 ? tuning::kScannedCompletionsPentadoku : size(); }

    Grid exchanged_;  // the last grid addExchange built
    // The cells an exchange swaps, and per value its place in a line: kept for expand and reach.
    std::vector<int> first_;
    std::vector<int> second_;
    std::vector<int> where_;

    // Known completions kept at most, so that memory stays bounded (a 25 x 25 grid takes 625
    // bytes; solver/tuning.hpp).
    int capacity() const { return n_ == 25 ? tuning::kKeptCompletionsPentadoku : tuning::kKeptCompletions; }
    bool full() const { return count(grids_) >= capacity(); }

    int n_;
    int bw_;
    bool diagonal_;
    std::vector<std::uint32_t> cand_;  // per cell: the values it may take; none for a placed cell
    std::vector<Grid> grids_;
    std::unordered_set<std::uint64_t> hashes_;
};

}  // namespace rastrix::search

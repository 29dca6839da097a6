#pragma once
// What one level of the search knows about the values of its open cells.

#include <cstdint>
#include <utility>
#include <vector>

#include "board/bits.hpp"
#include "board/indexing.hpp"
#include "solver/search/completion_pool.hpp"

namespace rastrix::search {

// A value's trial: the value placed and the solving loop run.
enum class Outcome : std::int8_t { Unknown, DeadEnd, Open, Full };

// An open cell of a level's position and its candidates.
struct OpenCell {
    int cell;  // y * N + x
    Mask cand;
};

// What a level knows about each value of each of its open cells: how many completions hold that
// value there (known: at least this many, up to 2; exact once counted or shown to be none), and
// the outcome of the value's trial once run. Slot k * N + v stands for value v of the k-th cell.
struct LevelFacts {
    LevelFacts(int depth, CompletionPool& pool, std::vector<Mask>& noCompletion, std::vector<Mask>& hardToCount,
               std::vector<OpenCell> cells, int values)
        : depth(depth),
          pool(pool),
          noCompletion(noCompletion),
          hardToCount(hardToCount),
          cells(std::move(cells)),
          values(values),
          known(toSize(count(this->cells) * values), 0),
          exact(known.size(), 0),
          outcome(known.size(), Outcome::Unknown) {}

    int slot(int k, int v) const { return k * values + v; }
    int cellOf(int k) const { return at(cells, k).cell; }
    Mask candOf(int k) const { return at(cells, k).cand; }
    std::int8_t& knownAt(int k, int v) { return at(known, slot(k, v)); }
    bool isExact(int k, int v) const { return at(exact, slot(k, v)) != 0; }

    // The value is known to leave no completion: here and on every later position of the path.
    void markNone(int k, int v) {
        at(exact, slot(k, v)) = 1;
        at(noCompletion, cellOf(k)) |= bitOf(v);
    }
    void markCounted(int k, int v, int completions) {
        knownAt(k, v) = static_cast<std::int8_t>(completions);
        at(exact, slot(k, v)) = 1;
        if (completions == 0) at(noCompletion, cellOf(k)) |= bitOf(v);
    }

    // Not known to have two completions, nor known to have none.
    bool mayBeOne(int k, int v) const {
        const int i = slot(k, v);
        return at(known, i) < 2 && !(at(exact, i) != 0 && at(known, i) == 0);
    }
    bool mayHaveSome(int k, int v) const {
        const int i = slot(k, v);
        return at(known, i) >= 1 || at(exact, i) == 0;
    }
    // Whether value v of the k-th cell, or a later one, may have a completion.
    bool anyMayHaveSomeFrom(int k, int v) const {
        for (int w : valuesOf(candOf(k) & ~(bitOf(v) - 1)))
            if (mayHaveSome(k, w)) return true;
        return false;
    }

    // Counts the pool's completions added since the last call into `known`.
    void coverNew() {
        for (; covered < pool.size(); ++covered) {
            const Grid& g = pool[covered];
            for (int k = 0; k < count(cells); ++k) {
                std::int8_t& c = knownAt(k, at(g, cellOf(k)));
                if (c < 2) ++c;
            }
        }
    }

    const int depth;
    CompletionPool& pool;
    std::vector<Mask>& noCompletion;  // per cell, carried down the path (see Workspace)
    std::vector<Mask>& hardToCount;
    const std::vector<OpenCell> cells;
    const int values;
    std::vector<std::int8_t> known;
    std::vector<std::uint8_t> exact;
    std::vector<Outcome> outcome;
    int covered = 0;             // completions of the pool already counted into `known`
    bool counterLoaded = false;  // the counter holds this level's position
};

}  // namespace rastrix::search

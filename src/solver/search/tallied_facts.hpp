#pragma once
// What one 9 x 9 level of the search knows about the values of its open cells: a tally of each
// value's completions up to two, and the outcome of each value's trial once run.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/bits.hpp"
#include "board/indexing.hpp"
#include "solver/completion_counter.hpp"
#include "solver/counting/tally_slots.hpp"
#include "solver/search/level_facts.hpp"
#include "solver/search/search_workspace.hpp"

namespace rastrix::search {

// Which of a set of completions a tally takes in: those with a given value in a given cell, or
// the others.
enum class Holding : std::int8_t { Value, OtherValue };

// The facts of a 9 x 9 level, kept in the buffers of its depth. The tally has a slot per cell and
// value, cell * 9 + value: how many completions of the position hold the value in the cell, up to
// two; a placed cell's slots read two, they are never asked about. The completions of the
// position are those of the parent's with the value placed, so a slot the parent tallied below
// two is settled by the known completions alone, and those known start the tally of the others.
struct TalliedFacts {
    static constexpr int kCells = 81;
    static constexpr int kValues = 9;
    static constexpr int kSlots = kCells * kValues;

    TalliedFacts(int depth, std::vector<Grid>& met, const std::vector<std::int8_t>* parent,
                 const std::vector<std::int8_t>* counted, LevelBuffers& buffers)
        : depth(depth),
          met(met),
          parent(parent),
          counted(counted),
          cells(buffers.cells),
          tally(buffers.tally),
          firstTally(buffers.firstTally),
          outcome(buffers.outcome),
          below(buffers.below),
          from(buffers.from) {}

    // Takes the open cells as `cells` holds them now.
    void takeOpenCells() {
        open = count(cells);
        for (int k = 0; k < open; ++k) at(openAt, k) = at(cells, k).cell;
    }

    int known(int k, int v) const { return at(tally, at(cells, k).cell * kValues + v); }
    Outcome& outcomeAt(int k, int v) { return at(outcome, k * kValues + v); }
    // Whether the k-th cell has, from v on, a value with exactly one completion.
    bool oneFrom(int k, int v) const {
        for (int w : valuesOf(at(cells, k).cand & ~(bitOf(v) - 1)))
            if (known(k, w) == 1) return true;
        return false;
    }
    // Whether the k-th cell has, from v on, a value with some completion.
    bool someFrom(int k, int v) const {
        for (int w : valuesOf(at(cells, k).cand & ~(bitOf(v) - 1)))
            if (known(k, w) != 0) return true;
        return false;
    }

    // Sets `slots` to the tally of `grids` up to two in the slots of the open cells, two in the
    // others. The loops work on the bytes through local pointers rather than through the vectors
    // (see bench/README.md, "The search").
    void knownIn(std::vector<std::int8_t>& slots, const std::vector<Grid>& grids) const {
        tallyWhere(slots, grids, [](const std::int8_t*) { return true; });
    }
    // The same over the grids with `value` in `cell` (Holding::Value) or without it.
    void knownIn(std::vector<std::int8_t>& slots, const std::vector<Grid>& grids, int cell, int value,
                 Holding holding) const {
        const bool with = holding == Holding::Value;
        tallyWhere(slots, grids, [=](const std::int8_t* values) { return (values[cell] == value) == with; });
    }

    // The slots the parent settles are not asked: set to two. Reads the parent's slots a cell at
    // a time.
    void leaveSettled(std::vector<std::int8_t>& ask) const {
        if (parent == nullptr) return;
        const std::int8_t* const above = parent->data();
        std::int8_t* const slots = ask.data();
        for (int i = 0; i < kSlots; i += kValues)
            for (Mask low = counting::slotsBelowTwo(above + i); low != 0; low &= low - 1) slots[i + lowestValue(low)] = 2;
    }

    // The slots the parent settles set to what `grids` know, read only there.
    void settle(std::vector<std::int8_t>& into, const std::vector<Grid>& grids) const {
        if (parent == nullptr) return;
        std::array<Mask, kCells> candAt{};  // an open cell's candidates, else none
        std::array<bool, kCells> isOpen{};
        for (const OpenCell& c : cells) {
            at(candAt, c.cell) = c.cand;
            at(isOpen, c.cell) = true;
        }
        const std::int8_t* const above = parent->data();
        std::int8_t* const slots = into.data();
        for (int cell = 0; cell < kCells; ++cell)
            for (Mask low = counting::slotsBelowTwo(above + cell * kValues); low != 0; low &= low - 1) {
                const int value = lowestValue(low);
                // A placed cell's slots read two; a grid holds only candidates in an open cell.
                std::int8_t n = at(isOpen, cell) ? 0 : 2;
                if (holds(at(candAt, cell), value))
                    for (auto g = grids.begin(); g != grids.end() && n < 2; ++g)
                        if (at(*g, cell) == value) ++n;
                slots[cell * kValues + value] = n;
            }
    }

    const int depth;
    std::vector<Grid>& met;  // completions of the position met so far; the level appends those it meets
    const std::vector<std::int8_t>* const parent;   // the tally of the level above, none at the top
    const std::vector<std::int8_t>* const counted;  // when given, the position's tally, counted above
    std::vector<OpenCell>& cells;                   // the open cells of the position
    std::array<int, kCells> openAt{};               // their cells, in the order of `cells`
    int open = 0;
    std::vector<std::int8_t>& tally;
    // The tally of the level below firstValue; while the first cell is counted, that of the value
    // being counted.
    std::vector<std::int8_t>& firstTally;
    // In the first open cell, the first value with completions, once the level counted it.
    std::optional<int> firstValue;
    std::vector<Outcome>& outcome;  // per open cell and value: the trial's outcome
    std::vector<Grid>& below;       // the completions handed to the level below
    std::vector<int>& from;         // where in `met` each of them stood

private:
    template <class Takes>
    void tallyWhere(std::vector<std::int8_t>& known, const std::vector<Grid>& grids, Takes takes) const {
        known.assign(kSlots, 2);
        std::int8_t* const slots = known.data();
        const int* const openCell = openAt.data();
        const int cellsOpen = open;
        for (int k = 0; k < cellsOpen; ++k) std::fill_n(slots + openCell[k] * kValues, kValues, 0);
        for (const Grid& g : grids) {
            const std::int8_t* const values = g.data();
            if (!takes(values)) continue;
            for (int k = 0; k < cellsOpen; ++k) {
                std::int8_t& t = slots[openCell[k] * kValues + values[openCell[k]]];
                if (t < 2) ++t;
            }
        }
    }
};

}  // namespace rastrix::search

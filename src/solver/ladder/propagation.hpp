#pragma once
// Bounded propagation for the forcing chains and nets: from a position and one or two assumed
// values, carry out singles and intersections (pointing and claiming) until nothing changes or
// the position breaks. These are the only implications the forcing techniques use, so that a
// player can follow each of them.
//
// One Propagation serves many runs over the same position: each run starts from the position's
// candidates again, and the work is incremental (only units whose candidates changed are read
// again).

#include <cstdint>
#include <vector>

#include "solver/ladder/position.hpp"
#include "solver/ladder/work_stack.hpp"

namespace rastrix::ladder {

// How a run ended when it broke the position.
struct Contradiction {
    int cell = -1;   // an empty cell left without candidates, or -1
    int unit = -1;   // a unit where a missing value has no place left, or -1
    int value = -1;  // that value
};

class Propagation {
public:
    explicit Propagation(const Position& start);

    // Starts again from the position (or from the state of `from`, a settled run of the same
    // position), assumes value at cell and propagates. False when the position breaks.
    bool assume(int cell, int value);
    bool assumeAfter(const Propagation& from, int cell, int value);

    bool broken() const { return broken_; }
    const Contradiction& contradiction() const { return contradiction_; }
    // The values placed in this run, in order (the assumptions first).
    const std::vector<CellValue>& placed() const { return placed_; }
    int valueAt(int cell) const { return at(value_, cell); }
    Mask candidatesAt(int cell) const { return at(candidates_, cell); }
    // The run placed value at cell, or removed it from the cell's candidates.
    bool holdsValue(int cell, int value) const { return at(value_, cell) == value; }
    bool excludes(int cell, int value) const { return at(value_, cell) != value && !holds(at(candidates_, cell), value); }
    // The index in placed() at which cell was filled, or -1.
    int placedAt(int cell) const { return at(order_, cell); }

private:
    void reset(const std::vector<std::int8_t>& values, const std::vector<Mask>& candidates);
    // Places value at cell on the state as it stands and propagates; false when the cell cannot
    // take it or the position breaks.
    bool assumeHere(int cell, int value);
    void settle();
    void put(int cell, int value);
    void remove(int cell, int value);
    void markUnits(int cell);
    void checkSingles(int unit);
    void checkIntersections(int unit);

    const Position& start_;
    const KindUnits& units_;
    int unitCount_;
    Mask full_;
    std::vector<std::int8_t> value_;
    std::vector<Mask> candidates_;
    std::vector<std::int16_t> order_;
    std::vector<CellValue> placed_;
    WorkStack nakedCells_;     // cells left with one candidate
    WorkStack singleUnits_;    // units whose singles to read again
    WorkStack overlapUnits_;   // units whose intersections to read again
    bool broken_ = false;
    Contradiction contradiction_;
};

}  // namespace rastrix::ladder

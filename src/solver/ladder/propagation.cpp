/*
 * Carries an assumed value through the position: put fills a cell and strikes the value from its
 * peers, remove turns a strike into queued work, and settle drains the queues until nothing is
 * left or the run breaks. Naked cells come before singles and singles before intersections, so the
 * costlier readings wait for the simpler ones. reset clears the queues without refilling them, so
 * a run reads just what its assumption touches, directly or through what follows from it.
 */
#include "solver/ladder/propagation.hpp"

#include <algorithm>

#include "solver/ladder/overlaps.hpp"

namespace rastrix::ladder {

// start is held by reference and must outlive this object. Its kind and diagonal rule must not
// change between runs, since the units, their count and the full mask are fixed here.
Propagation::Propagation(const Position& start)
    : start_(start),
      units_(start.units()),
      unitCount_(start.units().unitCount(start.diagonal)),
      full_(fullMask(start.edge() - 1)),
      singleUnits_(unitCount_),
      overlapUnits_(unitCount_) {}

void Propagation::reset(const std::vector<std::int8_t>& values, const std::vector<Mask>& candidates) {
    value_ = values;
    candidates_ = candidates;
    order_.assign(values.size(), -1);
    placed_.clear();
    nakedCells_.clear();
    singleUnits_.clear();
    overlapUnits_.clear();
    broken_ = false;
    contradiction_ = {};
}

bool Propagation::assume(int cell, int value) {
    reset(start_.value, start_.candidates);
    return assumeHere(cell, value);
}

// The queues and the broken flag of from are not taken over, which is why it must be settled and
// unbroken. It must also be another object, because reset empties placed_ and order_ before they
// are copied.
bool Propagation::assumeAfter(const Propagation& from, int cell, int value) {
    reset(from.value_, from.candidates_);
    placed_ = from.placed_;
    order_ = from.order_;
    return assumeHere(cell, value);
}

bool Propagation::assumeHere(int cell, int value) {
    if (at(value_, cell) >= 0 || !holds(at(candidates_, cell), value)) {
        broken_ = true;
        contradiction_ = {cell, -1, value};
        return false;
    }
    put(cell, value);
    settle();
    return !broken_;
}

void Propagation::markUnits(int cell) {
    for (int u : units_.unitsOf(cell, start_.diagonal)) {
        singleUnits_.push(u);
        overlapUnits_.push(u);
    }
}

void Propagation::put(int cell, int value) {
    at(order_, cell) = static_cast<std::int16_t>(count(placed_));
    placed_.push_back({cell, value});
    at(value_, cell) = static_cast<std::int8_t>(value);
    at(candidates_, cell) = 0;
    markUnits(cell);
    for (int peer : units_.peers(cell, start_.diagonal))
        if (holds(at(candidates_, peer), value)) remove(peer, value);
}

// The caller checks that the cell still holds value: a filled cell's mask is already 0 and would
// be taken for a contradiction. put goes on through the other peers after a break, so the first
// contradiction is the one kept.
void Propagation::remove(int cell, int value) {
    Mask& m = at(candidates_, cell);
    m &= ~bitOf(value);
    if (m == 0) {
        if (!broken_) contradiction_ = {cell, -1, -1};
        broken_ = true;
        return;
    }
    if (isSingle(m)) nakedCells_.push(cell);
    markUnits(cell);
}

// once collects the values with at least one place, twice those with two or more. Empty cells with
// {1,3}, {3} and {1,4} give once {1,3,4} and twice {1,3}, so 4 is placed.
void Propagation::checkSingles(int unit) {
    Mask once = 0;
    Mask twice = 0;
    Mask present = 0;
    const auto cells = units_.cells(unit);
    for (int c : cells) {
        const int v = at(value_, c);
        if (v >= 0) {
            present |= bitOf(v);
            continue;
        }
        twice |= once & at(candidates_, c);
        once |= at(candidates_, c);
    }
    const Mask missing = full_ & ~present;
    if ((once & missing) != missing) {
        broken_ = true;
        contradiction_ = {-1, unit, lowestValue(missing & ~once)};
        return;
    }
    // The masks date from before the first put. If two values share their last cell, the second
    // finds it filled and is not placed; put has queued the unit again for a fresh reading.
    for (int v : valuesOf(missing & ~twice)) {
        for (int c : cells)
            if (at(value_, c) < 0 && holds(at(candidates_, c), v)) {
                put(c, v);
                break;
            }
        if (broken_) return;
    }
}

// If the shared cells hold {2,5} and 5 also stands elsewhere in this unit, just 2 is confined to
// the overlap, and the other unit loses 2 outside it.
void Propagation::checkIntersections(int unit) {
    for (const Overlap& o : at(overlapsOf(start_.kind), unit)) {
        if (o.other >= unitCount_) continue;
        Mask inShared = 0;
        for (int c : o.shared) inShared |= at(candidates_, c);
        Mask elsewhere = 0;
        for (int c : o.onlyThis) elsewhere |= at(candidates_, c);
        const Mask confined = inShared & ~elsewhere;
        if (confined == 0) continue;
        for (int c : o.onlyOther) {
            const Mask hit = at(candidates_, c) & confined;
            for (int v : valuesOf(hit)) {
                remove(c, v);
                if (broken_) return;
            }
        }
    }
}

void Propagation::settle() {
    int next = 0;
    while (!broken_) {
        if (nakedCells_.take(next)) {
            // A queued cell may have been filled as a hidden single in the meantime, so its state
            // is tested again.
            if (at(value_, next) < 0 && isSingle(at(candidates_, next))) put(next, lowestValue(at(candidates_, next)));
        } else if (singleUnits_.take(next)) {
            checkSingles(next);
        } else if (overlapUnits_.take(next)) {
            checkIntersections(next);
        } else {
            break;
        }
    }
}

}  // namespace rastrix::ladder

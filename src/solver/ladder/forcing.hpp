#pragma once
// Forcing chains and nets, bounded so that a player can follow them: each assumption's
// consequences are singles and intersections only (see propagation.hpp), and a net makes at
// most two assumptions at once. A budget of propagation runs per search keeps them in time on
// 16 x 16 and 25 x 25 (forcing.cpp's table). With a cancel flag, a search finds nothing more
// once *cancel is true: it is looked at wherever the search looks at its budget.

#include <atomic>
#include <optional>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// Every candidate of one cell leads to the same placement or removal.
std::optional<Step> findCellForcingChain(const Position& position, const std::atomic<bool>* cancel = nullptr);
// A candidate whose assumption breaks the position (a cell without candidates, a value without
// a place in a unit): it is removed.
std::optional<Step> findContradictionChain(const Position& position, const std::atomic<bool>* cancel = nullptr);
// Every place of a value in a unit leads to the same placement or removal.
std::optional<Step> findUnitForcingChain(const Position& position, const std::atomic<bool>* cancel = nullptr);
// A candidate whose assumption leaves a cell with two candidates, each of which (as a second
// assumption) breaks the position: it is removed.
std::optional<Step> findForcingNet(const Position& position, const std::atomic<bool>* cancel = nullptr);

}  // namespace rastrix::ladder

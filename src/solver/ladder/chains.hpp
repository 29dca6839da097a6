#pragma once
// Chains of alternating strong and weak links between candidates. A strong link joins two
// candidates of which one must hold (a cell's two candidates, or a value's two places in a unit);
// a weak link joins two that cannot both hold (two values of a cell, a value in two cells that
// see each other). A chain that starts and ends with a strong link shows that one of its ends
// holds, and a candidate that sees both ends is removed.

#include <optional>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// Two cells with the same two candidates x, y, joined by a strong link on y between two cells that
// see one each: one of them holds x.
std::optional<Step> findWWing(const Position& position);
// A chain on one value (strong links in units, weak links between cells that see each other).
// Its number grows with its length: 6.6 up to five links, then a tenth for every two, up to 6.9.
std::optional<Step> findXChain(const Position& position);
// A chain through cells with two candidates (its strong links inside the cells, its weak links on
// one value between cells). 6.8, and 6.9 beyond seven links.
std::optional<Step> findXYChain(const Position& position);
// A chain that mixes every kind of link.
std::optional<Step> findAlternatingChain(const Position& position);

// Grouped chains: a node may also be a group, a value's places in the 2 or 3 cells where a block
// and a row or column meet (the value stands in one of them, or in none). A strong link joins two
// nodes that hold all places of their value in a unit; a weak link, two nodes of one value of
// which every cell sees every cell of the other. Only chains through a group count: the others
// are the plain chains above.
// An X-chain with groups: 7.0.
std::optional<Step> findGroupedXChain(const Position& position);
// An alternating chain with groups: 7.1.
std::optional<Step> findGroupedAlternatingChain(const Position& position);

}  // namespace rastrix::ladder

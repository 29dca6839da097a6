#pragma once
// Fish: a value whose places in k rows lie in only k columns between them (or in k columns, in
// only k rows) stands once in each of those k lines, so it leaves the rest of the cross lines.

#include <optional>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

std::optional<Step> findXWing(const Position& position);      // k = 2
std::optional<Step> findSwordfish(const Position& position);  // k = 3
std::optional<Step> findJellyfish(const Position& position);  // k = 4

// Finned (and sashimi) fish: the base lines' places lie in k cover lines but for fins, all in one
// block. Either a fin holds the value, or the fish stands; the cells of the cover lines outside
// the base that see every fin (those in the fins' block) lose the value either way.
std::optional<Step> findFinnedXWing(const Position& position);
std::optional<Step> findFinnedSwordfish(const Position& position);
std::optional<Step> findFinnedJellyfish(const Position& position);

}  // namespace rastrix::ladder

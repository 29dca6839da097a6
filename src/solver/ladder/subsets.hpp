#pragma once
// Subsets: k cells of a unit that hold only k values between them (naked), or k values of a unit
// that have only k places between them (hidden), for k = 2, 3, 4.

#include <optional>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// k cells of a unit with only k candidates between them: those values leave the unit's other cells.
std::optional<Step> findNakedPair(const Position& position);
std::optional<Step> findNakedTriple(const Position& position);
std::optional<Step> findNakedQuad(const Position& position);
// k values of a unit with only k places between them: those cells lose their other candidates.
std::optional<Step> findHiddenPair(const Position& position);
std::optional<Step> findHiddenTriple(const Position& position);
std::optional<Step> findHiddenQuad(const Position& position);

}  // namespace rastrix::ladder

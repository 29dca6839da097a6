#pragma once
// Almost locked sets: n cells of one unit with n + 1 candidates between them. Once one of their
// candidates is taken away, the rest are locked into the cells.

#include <optional>

#include "solver/ladder/position.hpp"

namespace rastrix::ladder {

// Two almost locked sets that share a restricted common value x (every x of one sees every x of
// the other, so that at most one of them holds x) and another common value z: one of them is
// locked and holds z, so z leaves every cell that sees all the z of both.
std::optional<Step> findAlsXz(const Position& position);

}  // namespace rastrix::ladder

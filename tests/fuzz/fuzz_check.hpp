#pragma once
// What every fuzz target asserts: a broken rule is a finding, so it aborts.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/board_invariants.hpp"

namespace rastrix::fuzz {

inline void require(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what.c_str());
    std::abort();
}

// The board model's invariants, checked once.
inline void requireInvariants(const Board& b) {
    const std::string broken = test::brokenInvariant(b);
    require(broken.empty(), broken);
}

}  // namespace rastrix::fuzz

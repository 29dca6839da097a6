#pragma once
// What every fuzz target asserts: a broken rule is a finding, so it aborts.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace rastrix::fuzz {

inline void require(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace rastrix::fuzz

#pragma once
// Cells, values, units and lines are counted with int everywhere; standard containers want an
// unsigned index. This is the one place where an int becomes one.

#include <cstddef>

namespace rastrix {

// c[i] for an index i >= 0.
template <class Container>
constexpr decltype(auto) at(Container& c, int i) {
    return c[static_cast<std::size_t>(i)];
}

// An int count (n >= 0) as the size a standard container is made or grown with.
constexpr std::size_t asSize(int n) { return static_cast<std::size_t>(n); }

// The number of elements of c as an int.
template <class Container>
constexpr int count(const Container& c) {
    return static_cast<int>(c.size());
}

}  // namespace rastrix

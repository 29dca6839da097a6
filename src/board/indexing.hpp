#pragma once
// Cells, values, units and lines are counted with int everywhere; standard containers want an
// unsigned index. This is the one place where an int becomes one.

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "board/contract.hpp"

namespace rastrix {

// c[i] for an index i >= 0 within c.
template <class Container>
constexpr decltype(auto) at(Container& c, int i) {
    RASTRIX_ASSERT(i >= 0 && static_cast<std::size_t>(i) < std::size(c));
    return c[static_cast<std::size_t>(i)];
}

// A count of elements or bytes, n >= 0, as a container size.
template <class Integer>
constexpr std::size_t toSize(Integer n) {
    if constexpr (std::is_signed_v<Integer>) RASTRIX_ASSERT(n >= 0);
    return static_cast<std::size_t>(n);
}

// The number of elements of c as an int.
template <class Container>
constexpr int count(const Container& c) {
    return static_cast<int>(c.size());
}

}  // namespace rastrix

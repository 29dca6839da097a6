#pragma once
// Value sets as 64-bit masks: bit v set means value v (0-based) belongs to the set.

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>

namespace rastrix {

using Mask = std::uint64_t;

constexpr Mask bitOf(int v) { return Mask{1} << v; }
constexpr bool holds(Mask m, int v) { return ((m >> v) & 1U) != 0; }
constexpr int lowestValue(Mask m) { return std::countr_zero(m); }
constexpr int highestValue(Mask m) { return 63 - std::countl_zero(m); }
constexpr int countValues(Mask m) { return std::popcount(m); }
constexpr bool isSingle(Mask m) { return std::has_single_bit(m); }
constexpr Mask fullMask(int lv) { return (Mask{2} << lv) - 1; }

// The values of m in ascending order, for a loop that may end early: for (int v : valuesOf(m)).
struct ValuesOf {
    struct Iterator {
        Mask rest;
        constexpr int operator*() const { return lowestValue(rest); }
        constexpr Iterator& operator++() {
            rest &= rest - 1;
            return *this;
        }
        constexpr bool operator==(std::default_sentinel_t) const { return rest == 0; }
    };
    Mask m;
    constexpr Iterator begin() const { return {m}; }
    constexpr std::default_sentinel_t end() const { return {}; }
};
constexpr ValuesOf valuesOf(Mask m) { return {m}; }

// Calls f(v) for every value of m in ascending order.
template <class F>
constexpr void forEachValue(Mask m, F&& f) {
    while (m != 0) {
        f(lowestValue(m));
        m &= m - 1;
    }
}

// BInv[v]: every bit set but bit v. Built the way the original set it up at start:
// BInv[0] = not 1, BInv[i] = (BInv[i-1] shl 1) + 1.
inline constexpr std::array<Mask, 25> BInv = [] {
    std::array<Mask, 25> t{};
    t[0] = ~Mask{1};
    for (int i = 1; i < 25; ++i) t[i] = (t[i - 1] << 1) + 1;
    return t;
}();

static_assert(BInv[0] == 0xFFFFFFFFFFFFFFFEULL);
static_assert(BInv[24] == 0xFFFFFFFFFEFFFFFFULL);

}  // namespace rastrix

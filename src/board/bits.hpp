#pragma once
// Value sets as 64-bit masks: bit v set means value v (0-based) belongs to the set.

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <iterator>

namespace rastrix {

using Mask = std::uint64_t;

constexpr Mask bitOf(int v) { return Mask{1} << v; }
constexpr bool holds(Mask m, int v) { return ((m >> v) & 1U) != 0; }

// The four below take any unsigned mask, so that 32-bit masks are worked on in 32 bits.
template <std::unsigned_integral M>
constexpr int lowestValue(M m) {
    return std::countr_zero(m);
}
template <std::unsigned_integral M>
constexpr M withoutLowest(M m) {
    return m & (m - 1);
}
// Exactly one value. Not std::has_single_bit, which counts the bits (see countValues).
template <std::unsigned_integral M>
constexpr bool isSingle(M m) {
    return m != 0 && withoutLowest(m) == 0;
}
// The number of values. Not std::popcount, which becomes a library call where the target has
// no popcount instruction (x86-64 unless built for a newer processor); the counting engines
// call this at every branching.
template <std::unsigned_integral M>
constexpr int countValues(M m) {
    m -= (m >> 1) & static_cast<M>(0x5555555555555555ULL);
    m = (m & static_cast<M>(0x3333333333333333ULL)) + ((m >> 2) & static_cast<M>(0x3333333333333333ULL));
    m = (m + (m >> 4)) & static_cast<M>(0x0F0F0F0F0F0F0F0FULL);
    return static_cast<int>(static_cast<M>(m * static_cast<M>(0x0101010101010101ULL)) >> (8 * sizeof(M) - 8));
}

constexpr int highestValue(Mask m) { return 63 - std::countl_zero(m); }
constexpr Mask fullMask(int lv) { return (Mask{2} << lv) - 1; }

// The values of m in ascending order, for a loop that may end early: for (int v : valuesOf(m)).
// Any unsigned mask, worked on in its own width.
template <std::unsigned_integral M>
struct ValuesOf {
    struct Iterator {
        M rest;
        constexpr int operator*() const { return lowestValue(rest); }
        constexpr Iterator& operator++() {
            rest = withoutLowest(rest);
            return *this;
        }
        constexpr bool operator==(std::default_sentinel_t) const { return rest == 0; }
    };
    M m;
    constexpr Iterator begin() const { return {m}; }
    constexpr std::default_sentinel_t end() const { return {}; }
};
template <std::unsigned_integral M>
constexpr ValuesOf<M> valuesOf(M m) {
    return {m};
}

// Calls f(v) for every value of m in ascending order.
template <class F>
constexpr void forEachValue(Mask m, F&& f) {
    while (m != 0) {
        f(lowestValue(m));
        m = withoutLowest(m);
    }
}

// BInv[v]: every bit set but bit v. Built the way the original set it up at start:
// BInv[0] = not 1, BInv[i] = (BInv[i-1] shl 1) + 1.
inline constexpr std::array<Mask, 25> BInv = [] {
    std::array<Mask, 25> t{};
    t[0] = ~Mask{1};
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = (t[i - 1] << 1) + 1;
    return t;
}();

static_assert(BInv[0] == 0xFFFFFFFFFFFFFFFEULL);
static_assert(BInv[24] == 0xFFFFFFFFFEFFFFFFULL);
static_assert(countValues(Mask{0}) == 0 && countValues(fullMask(24)) == 25 && countValues(~Mask{0}) == 64);
static_assert(countValues(~std::uint32_t{0}) == 32 && countValues(std::uint32_t{0x1FF}) == 9);
static_assert(!isSingle(Mask{0}) && isSingle(bitOf(24)) && !isSingle(bitOf(3) | bitOf(24)));

}  // namespace rastrix

#pragma once
// The slots of a 9 x 9 tally (per cell nine bytes, value by value: completions up to two) read
// a cell at a time.

#include <bit>
#include <cstdint>
#include <cstring>

namespace rastrix::counting {

// Bit v: slots[v] < 2, for the nine slots of a cell (each from 0 to 127). A byte of the word is
// below two when its bits 1-7 are clear: bit 7 of (b & 0x7E) + 0x7E | b is set otherwise, with no
// carry into the next byte; the product gathers bit 0 of byte v into bit 56 + v.
inline std::uint32_t slotsBelowTwo(const std::int8_t* slots) {
    static_assert(std::endian::native == std::endian::little, "byte v of the word is slot v");
    std::uint64_t bytes;
    std::memcpy(&bytes, slots, 8);
    constexpr std::uint64_t Low7 = 0x7E7E7E7E7E7E7E7EULL;
    constexpr std::uint64_t High = 0x8080808080808080ULL;
    const std::uint64_t atLeastTwo = (((bytes & Low7) + Low7) | bytes) & High;
    const std::uint64_t below = (~atLeastTwo & High) >> 7;
    return static_cast<std::uint32_t>((below * 0x0102040810204080ULL) >> 56) | std::uint32_t{slots[8] < 2} << 8;
}

}  // namespace rastrix::counting

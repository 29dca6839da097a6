// The byte test that reads a cell's tally slots at once, on rows where a carry between bytes,
// a wrong byte order or the ninth slot read apart would show.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "solver/counting/tally_slots.hpp"

namespace rastrix {
namespace {

struct SlotsCase {
    std::array<std::int8_t, 9> slots;
    std::uint32_t belowTwo;  // bit v: slot v below two
};

const SlotsCase kSlotsCases[] = {
    {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x1FF},
    {{2, 2, 2, 2, 2, 2, 2, 2, 2}, 0x000},
    {{1, 2, 1, 2, 1, 2, 1, 2, 1}, 0x155},
    {{2, 1, 2, 1, 2, 1, 2, 1, 2}, 0x0AA},
    {{1, 1, 1, 1, 1, 1, 1, 1, 2}, 0x0FF},
    {{2, 2, 2, 2, 2, 2, 2, 2, 1}, 0x100},
    // Large bytes beside small ones: no bit of one may reach its neighbour.
    {{127, 0, 127, 1, 3, 0, 126, 1, 2}, 0x0AA},
    {{0, 127, 0, 127, 0, 127, 0, 127, 0}, 0x155},
    {{4, 64, 0, 1, 8, 16, 32, 2, 0}, 0x10C},
};

TEST(TallySlots, FindsEverySlotBelowTwo) {
    for (const SlotsCase& c : kSlotsCases)
        EXPECT_EQ(counting::slotsBelowTwo(c.slots.data()), c.belowTwo)
            << int{c.slots[0]} << " " << int{c.slots[1]} << " ... " << int{c.slots[8]};
}

}  // namespace
}  // namespace rastrix

#pragma once
// The search that subsets and fish share: choices of k sets (a cell's candidates, a value's
// places, a row's columns) whose union has exactly k members.

#include <span>
#include <vector>

#include "board/bits.hpp"
#include "board/indexing.hpp"

namespace rastrix::ladder {

// Calls found(chosen, joined) for each choice of `size` of the sets, in ascending order of their
// indices, whose union `joined` has exactly `size` members, until found returns true; returns
// whether it did. A choice is given up as soon as its union grows beyond `size`.
template <class Found>
bool findCoveredChoice(std::span<const Mask> sets, int size, Found&& found) {
    std::vector<int> chosen;
    const auto search = [&](const auto& self, int from, Mask joined) -> bool {
        if (countValues(joined) > size) return false;
        if (count(chosen) == size) return countValues(joined) == size && found(chosen, joined);
        for (int i = from; count(sets) - i >= size - count(chosen); ++i) {
            chosen.push_back(i);
            if (self(self, i + 1, joined | at(sets, i))) return true;
            chosen.pop_back();
        }
        return false;
    };
    return search(search, 0, 0);
}

}  // namespace rastrix::ladder

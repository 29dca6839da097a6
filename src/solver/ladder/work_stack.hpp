#pragma once
// Cells or units waiting to be read again, the latest first: the work list of a propagation.

#include <algorithm>
#include <vector>

#include "board/indexing.hpp"

namespace rastrix::ladder {

class WorkStack {
public:
    // An entry may wait several times at once.
    WorkStack() = default;
    // Each entry of 0 .. entries - 1 waits at most once at a time.
    explicit WorkStack(int entries) : queued_(toSize(entries), 0) {}

    void push(int entry) {
        if (!queued_.empty()) {
            if (at(queued_, entry)) return;
            at(queued_, entry) = 1;
        }
        entries_.push_back(entry);
    }

    // Takes the latest entry into `entry`; false when none waits.
    bool take(int& entry) {
        if (entries_.empty()) return false;
        entry = entries_.back();
        entries_.pop_back();
        if (!queued_.empty()) at(queued_, entry) = 0;
        return true;
    }

    void clear() {
        entries_.clear();
        std::fill(queued_.begin(), queued_.end(), 0);
    }

private:
    std::vector<int> entries_;
    std::vector<char> queued_;  // by entry; empty when entries may repeat
};

}  // namespace rastrix::ladder

#pragma once
// Shared between the automatic solving command and the thread that watches it: a request to
// stop, and the progress through a list.

#include <atomic>

namespace rastrix {

struct AutosolveControl {
    std::atomic<bool> cancel{false};
    std::atomic<int> puzzlesDone{0};
    std::atomic<int> puzzlesTotal{0};
};

}  // namespace rastrix

#pragma once
// A high-resolution stopwatch on the monotonic clock: the seconds since it was started, read
// without stopping it.

#include <chrono>

namespace rastrix {

class Stopwatch {
public:
    void restart() { start_ = std::chrono::steady_clock::now(); }
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace rastrix

#pragma once
// A high-resolution stopwatch on the monotonic clock: seconds since Start, read without
// stopping it.

#include <chrono>

namespace rastrix {

class Stopwatch {
public:
    void Start() { start_ = std::chrono::steady_clock::now(); }
    double Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace rastrix

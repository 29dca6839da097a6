#pragma once
// The generator's random draws: one engine per command, seeded once. A run with the same seed
// draws the same numbers on every platform (the engine and the draw are fully specified here).

#include <chrono>
#include <cstdint>
#include <random>

namespace rastrix {

class GeneratorRandom {
public:
    explicit GeneratorRandom(std::uint64_t seed) : engine_(seed) {}

    // A uniform whole number in 0 .. n - 1 (n >= 1), by rejection so that no value is favoured.
    int below(int n) {
        const std::uint64_t range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t r = engine_();
        while (r >= limit) r = engine_();
        return static_cast<int>(r % range);
    }

private:
    std::mt19937_64 engine_;
};

// A seed taken from the clock, for a run that need not repeat.
inline std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace rastrix

// Times the puzzle generator over a range of seeds per kind and reports the median and the
// worst run. Run it under the shared lock so that no other measurement overlaps:
//   flock /tmp/rastrix-bench.lock build/release/bench/generator_bench [KIND...] [--seeds FIRST LAST]
// KIND: sudoku, tetradoku, pentadoku (default: all three); seeds 1 .. 20 by default.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/session.hpp"
#include "generator/puzzle_generator.hpp"

namespace {

using namespace rastrix;

struct Run {
    std::uint64_t seed;
    double ms;
    int attempts;
    int givens;
};

void benchKind(const std::string& kindName, std::uint64_t firstSeed, std::uint64_t lastSeed) {
    std::vector<Run> runs;
    for (std::uint64_t seed = firstSeed; seed <= lastSeed; ++seed) {
        Session session;
        const auto start = std::chrono::steady_clock::now();
        const GeneratorResult result = PuzzleGenerator(session, kindName, nullptr, seed);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        const int cells = session.board.size() * session.board.size();
        runs.push_back({seed, took.count(), result.templateAttempts, cells - session.board.KV});
        std::printf("%-10s seed %3llu  %10.1f ms  %4d attempts  %3d givens\n", kindName.c_str(),
                    static_cast<unsigned long long>(seed), took.count(), result.templateAttempts, runs.back().givens);
        std::fflush(stdout);
    }
    std::vector<double> ms;
    for (const Run& r : runs) ms.push_back(r.ms);
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double median = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    std::printf("%-10s %zu seeds: median %.1f ms, worst %.1f ms\n\n", kindName.c_str(), n, median, ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> kinds;
    std::uint64_t first = 1;
    std::uint64_t last = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seeds" && i + 2 < argc) {
            first = std::strtoull(argv[i + 1], nullptr, 10);
            last = std::strtoull(argv[i + 2], nullptr, 10);
            i += 2;
        } else if (a == "sudoku" || a == "tetradoku" || a == "pentadoku") {
            kinds.push_back(a);
        } else {
            std::fprintf(stderr, "usage: generator_bench [sudoku|tetradoku|pentadoku...] [--seeds FIRST LAST]\n");
            return 2;
        }
    }
    if (kinds.empty()) kinds = {"sudoku", "tetradoku", "pentadoku"};
    for (const auto& kind : kinds) benchKind(kind, first, last);
}

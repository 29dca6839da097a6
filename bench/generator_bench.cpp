// Times the puzzle generator over a range of seeds per kind and reports the median and the
// worst run. Run it under the shared lock so that no other measurement overlaps:
//   flock /tmp/rastrix-bench.lock build/release/bench/generator_bench [KIND...] [--seeds FIRST LAST]
//       [--limit SECONDS]
// KIND: sudoku, tetradoku, pentadoku (default: all three); seeds 1 .. 20 by default. A run that
// reaches the limit is cancelled and counts as taking the limit (shown as ">").

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/session.hpp"
#include "generator/puzzle_generator.hpp"

namespace {

using namespace rastrix;

// Cancels the run after the limit unless it ends first.
class Watchdog {
public:
    Watchdog(GeneratorControl& control, double limitSeconds)
        : thread_([this, &control, limitSeconds] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, std::chrono::duration<double>(limitSeconds), [this] { return done_; }))
                  control.cancel();
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

void benchKind(const std::string& kindName, std::uint64_t firstSeed, std::uint64_t lastSeed, double limitSeconds) {
    std::vector<double> ms;
    int cancelled = 0;
    for (std::uint64_t seed = firstSeed; seed <= lastSeed; ++seed) {
        Session session;
        GeneratorControl control;
        GeneratorResult result;
        const auto start = std::chrono::steady_clock::now();
        {
            Watchdog watchdog(control, limitSeconds);
            result = PuzzleGenerator(session, *kindNamed(kindName), &control, seed);
        }
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        ms.push_back(took.count());
        cancelled += result.cancelled ? 1 : 0;
        const int cells = session.board.size() * session.board.size();
        std::printf("%-10s seed %3llu %s%10.1f ms  %4d attempts  ", kindName.c_str(), static_cast<unsigned long long>(seed),
                    result.cancelled ? ">" : " ", took.count(), result.templateAttempts);
        if (result.cancelled)
            std::printf("(cancelled at the limit)\n");
        else
            std::printf("%3d givens\n", cells - session.board.KV);
        std::fflush(stdout);
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double median = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    std::printf("%-10s %zu seeds: median %.1f ms, worst %.1f ms%s\n\n", kindName.c_str(), n, median, ms.back(),
                cancelled > 0 ? (" (" + std::to_string(cancelled) + " runs reached the limit)").c_str() : "");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> kinds;
    std::uint64_t first = 1;
    std::uint64_t last = 20;
    double limitSeconds = 3600;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seeds" && i + 2 < argc) {
            first = std::strtoull(argv[i + 1], nullptr, 10);
            last = std::strtoull(argv[i + 2], nullptr, 10);
            i += 2;
        } else if (a == "--limit" && i + 1 < argc) {
            limitSeconds = std::strtod(argv[++i], nullptr);
        } else if (kindNamed(a)) {
            kinds.push_back(a);
        } else {
            std::fprintf(stderr, "usage: generator_bench [sudoku|tetradoku|pentadoku...] [--seeds FIRST LAST] [--limit SECONDS]\n");
            return 2;
        }
    }
    if (kinds.empty()) kinds = {"sudoku", "tetradoku", "pentadoku"};
    for (const auto& kind : kinds) benchKind(kind, first, last, limitSeconds);
}

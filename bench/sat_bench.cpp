// The satisfiability back end of the counter alone on a list of 25 x 25 or 16 x 16 puzzles: one
// count up to two per puzzle, as a search asks it of a puzzle with one solution. Prints per
// puzzle the completions, the conflicts of each solve and the processor time; the conflicts do
// not depend on the load of the machine.
//
//   sat_bench [--config NAME] [--set OPTION=VALUE]... [--race K | --split K [--slice C] [--pieces P]]
//             [--cancel-after MS] [--bit-mask-first] FILE
//   --config   a CaDiCaL configuration (default, sat, unsat, plain)
//   --set      a CaDiCaL option after the configuration, e.g. --set phase=0 --set seed=3
//   --race     the counter's usual race of K solvers (conflicts: the winner's of each solve)
//   --split K  the count split over K threads (conflicts: each part's solves, in the order of
//              the parts)
//   --slice C  with --split: conflicts between two looks of a solver at the others' clauses
//   --pieces P with --split: pieces a part's rest is handed on in at most, once it found a completion
//   --bit-mask-first  instead: the bit-mask count the counter tries first (20 000 branchings)
//   --cancel-after MS  cancel each count after MS milliseconds and print how long it took to end

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/board.hpp"
#include "files/puzzle_format.hpp"
#include "processor_time.hpp"
#include "puzzle_list.hpp"
#include "sat_portfolio.hpp"
#include "solver/completion_counter.hpp"
#include "solver/counting/kind_engine.hpp"
#include "solver/sat/sat_engine.hpp"
#include "solver/sat/sat_split.hpp"

namespace {

using namespace rastrix;

int usage() {
    std::fprintf(stderr,
                 "usage: sat_bench [--config NAME] [--set OPTION=VALUE]... [--race K | --split K [--slice C] [--pieces P]]\n"
                 "                 [--cancel-after MS] [--bit-mask-first] FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    sat::SatSetup setup;
    int race = 0;
    int split = 0;
    long slice = sat::SatEngine::kSliceConflicts;
    int pieces = sat::SatSplit::kParts;
    bool bitMaskFirst = false;
    int cancelAfterMs = 0;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--config" && i + 1 < argc) {
            setup.configuration = argv[++i];
        } else if (arg == "--set" && i + 1 < argc) {
            const std::string option = argv[++i];
            const std::size_t eq = option.find('=');
            if (eq == std::string::npos) return usage();
            setup.options.emplace_back(option.substr(0, eq), std::atoi(option.c_str() + eq + 1));
        } else if (arg == "--race" && i + 1 < argc) {
            race = std::atoi(argv[++i]);
        } else if (arg == "--slice" && i + 1 < argc) {
            slice = std::atol(argv[++i]);
        } else if (arg == "--pieces" && i + 1 < argc) {
            pieces = std::atoi(argv[++i]);
        } else if (arg == "--split" && i + 1 < argc) {
            split = std::atoi(argv[++i]);
        } else if (arg == "--cancel-after" && i + 1 < argc) {
            cancelAfterMs = std::atoi(argv[++i]);
        } else if (arg == "--bit-mask-first") {
            bitMaskFirst = true;
        } else if (file.empty() && arg[0] != '-') {
            file = arg;
        } else {
            return usage();
        }
    }
    if (file.empty()) return usage();
    const std::optional<std::vector<std::string>> list = readPuzzleList(file);
    if (!list) return 2;
    const std::vector<std::string>& lines = *list;
    counting::KindEngine<4> bits16;
    counting::KindEngine<5> bits25;
    long total = 0;
    // Runs count(cancel flag), the flag set --cancel-after milliseconds after the start; tells how
    // soon a cancelled count ended after it.
    const auto withCancel = [&](int number, const auto& count) {
        std::atomic<bool> cancel{false};
        std::chrono::steady_clock::time_point cancelledAt{};
        std::thread canceller;
        if (cancelAfterMs > 0)
            canceller = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(cancelAfterMs));
                cancelledAt = std::chrono::steady_clock::now();
                cancel = true;
            });
        const CountResult r = count(&cancel);
        const auto ended = std::chrono::steady_clock::now();
        if (canceller.joinable()) canceller.join();
        if (r.cancelled)
            std::printf("#%-3d cancelled; the count ended %.1f ms after the cancel\n", number,
                        std::chrono::duration<double, std::milli>(ended - cancelledAt).count());
        return r;
    };
    // The start of a count's line: its completions and the conflicts of each solve.
    const auto printCount = [&](int number, const CountResult& r, const std::vector<long>& conflicts) {
        std::printf("#%-3d %d completions, conflicts", number, r.completions);
        for (long c : conflicts) {
            std::printf(" %ld", c);
            total += c;
        }
    };
    double totalSeconds = 0;
    int number = 0;
    for (const std::string& line : lines) {
        ++number;
        const Kind kind = line.size() == 625 ? Kind::Pentadoku : Kind::Tetradoku;
        Board b;
        b.ClrArray(kind);
        placePuzzleLine(b, line);
        if (bitMaskFirst) {  // what the counter tries before it hands a count over
            const double before = cpuSeconds();
            counting::CounterEngine& bits = b.BW() == 5 ? static_cast<counting::CounterEngine&>(bits25) : bits16;
            bits.load(b);
            const CountResult quick = bits.count({.limit = 2, .budget = 20000});
            std::printf("#%-3d bit-mask count with 20000 branchings: %s, processor %.3f s\n", number,
                        quick.exact() ? "settled" : "not settled", cpuSeconds() - before);
            continue;
        }
        const double start = cpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        if (split > 0) {  // the position as the counter hands it over
            sat::SatSplit parted(setup.configuration.empty() && setup.options.empty() ? sat::SatSplit::usualSetup() : setup,
                                      slice, pieces);
            const counting::Cand* allowed = nullptr;
            if (b.kind() == Kind::Pentadoku) bits25.load(b), allowed = bits25.loadedPosition();
            else bits16.load(b), allowed = bits16.loadedPosition();
            parted.load(b.size(), b.Diagonale, allowed);
            const CountResult r = withCancel(number, [&](const std::atomic<bool>* cancel) {
                return parted.count({.limit = 2, .cancel = cancel}, split);
            });
            const double seconds = cpuSeconds() - start;
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            printCount(number, r, parted.lastConflicts());
            std::printf(", processor %.2f s, wall %.2f s\n", seconds, wall);
            std::fflush(stdout);
            totalSeconds += seconds;
            continue;
        }
        sat::SatPortfolio sat(race > 0 ? sat::SatPortfolio::usualSetups(race) : std::vector{setup});
        sat.load(b);
        std::vector<Grid> found;
        const CountResult r = withCancel(number, [&](const std::atomic<bool>* cancel) {
            return sat.count({.limit = 2, .cancel = cancel, .found = &found});
        });
        const double seconds = cpuSeconds() - start;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        printCount(number, r, sat.lastConflicts());
        std::printf(", processor %.2f s, wall %.2f s\n", seconds, wall);
        std::fflush(stdout);
        totalSeconds += seconds;
    }
    std::printf("total conflicts %ld, processor %.2f s\n", total, totalSeconds);
    return 0;
}

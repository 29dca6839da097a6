// The solving loop on puzzles of each kind: it sits inside the search and the generator,
// which call it hundreds of thousands of times.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/board.hpp"
#include "board/debug_list.hpp"
#include "files/puzzle_format.hpp"
#include "files/text_file.hpp"
#include "solver/logic_loop.hpp"

namespace {

using namespace rastrix;

// The first puzzle line of a list under examples/.
Board examplePuzzle(const std::string& file) {
    std::vector<std::string> lines;
    std::string error;
    if (!readLines(std::string(RASTRIX_BENCH_DATA) + "/" + file, lines, error)) throw std::runtime_error(error);
    Board b;
    for (const auto& line : lines) {
        if (isHeaderLine(line)) {
            if (const auto kind = headerEffect(line).kind) b.ClrArray(*kind);
            continue;
        }
        placePuzzleLine(b, line);
        return b;
    }
    throw std::runtime_error("no puzzle line in " + file);
}

void solveLoop(benchmark::State& state, const std::string& file) {
    const Board puzzle = examplePuzzle(file);
    DebugList debug;
    int left = 0;
    for (auto _ : state) {
        Board b = puzzle;
        FastAutoSolve(b, {}, debug);
        left = b.KV;
        benchmark::DoNotOptimize(b);
    }
    state.counters["empty_after"] = left;
}

BENCHMARK_CAPTURE(solveLoop, sudoku, std::string("sudoku-list.txt"));
BENCHMARK_CAPTURE(solveLoop, tetradoku, std::string("tetradoku-list.txt"));
BENCHMARK_CAPTURE(solveLoop, pentadoku, std::string("pentadoku-list.txt"));

}  // namespace

BENCHMARK_MAIN();

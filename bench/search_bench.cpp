// Times the logical solving loop followed by the search on every puzzle of a list, one thread.
//
//   search_bench --kind 9|16|25 [--diagonal] [--limit N] FILE   one puzzle per line, "." empty
//   search_bench --empty 9|16|25 [--diagonal]                   the empty board of the kind
//   --logic-only: the solving loop alone, for comparison (results are not checked)
//   --combined: SolveWithBacktracking instead of the two calls
//
// Every result must be a grid that keeps every rule and agrees with the givens; the figures are
// microseconds per puzzle (loading, solving loop and search) and the peak resident memory.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board.hpp"
#include "board/grid_check.hpp"
#include "files/puzzle_format.hpp"
#include "processor_time.hpp"
#include "puzzle_list.hpp"
#include "solver/backtrack.hpp"
#include "solver/logic_loop.hpp"

namespace {

using namespace rastrix;

bool keepsGivens(const Board& solved, const Board& givens) {
    for (int x = 0; x <= givens.LV(); ++x)
        for (int y = 0; y <= givens.LV(); ++y)
            if (givens.Arr[x][y].Value >= 0 && solved.Arr[x][y].Value != givens.Arr[x][y].Value) return false;
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: search_bench --kind 9|16|25 [--diagonal] [--limit N] [--logic-only | --combined] FILE\n"
                 "       search_bench --empty 9|16|25 [--diagonal]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int edge = 0;
    bool empty = false;
    bool diagonal = false;
    bool logicOnly = false;
    bool combined = false;
    long limit = -1;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--kind" || arg == "--empty") && i + 1 < argc) {
            empty = arg == "--empty";
            edge = std::atoi(argv[++i]);
        } else if (arg == "--combined") {
            combined = true;
        } else if (arg == "--logic-only") {
            logicOnly = true;
        } else if (arg == "--diagonal") {
            diagonal = true;
        } else if (arg == "--limit" && i + 1 < argc) {
            limit = std::atol(argv[++i]);
        } else if (file.empty() && arg[0] != '-') {
            file = arg;
        } else {
            return usage();
        }
    }
    const std::optional<Kind> edgeKind = kindOfEdge(edge);
    if (!edgeKind || empty == !file.empty()) return usage();
    const KindFacts* kind = &facts(*edgeKind);

    std::vector<std::string> lines;
    if (empty) {
        lines.emplace_back();
    } else if (std::optional<std::vector<std::string>> list = readPuzzleList(file, limit)) {
        lines = std::move(*list);
    } else {
        return 2;
    }

    long puzzles = 0;
    long solved = 0;
    double totalUs = 0;
    double maxUs = 0;
    double cpuUs = 0;
    for (const std::string& line : lines) {
        Board givens;
        givens.ClrArray(kind->kind);
        givens.Diagonale = diagonal;
        if (!empty && static_cast<int>(line.size()) != kind->lineLength()) {
            std::fprintf(stderr, "line %ld: wrong length %zu\n", puzzles + 1, line.size());
            return 2;
        }
        const double cpuStart = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        Board b;
        b.ClrArray(kind->kind);
        b.Diagonale = diagonal;
        placePuzzleLine(b, line);
        if (combined) {
            SolveWithBacktracking(b);
        } else {
            FastAutoSolveSilent(b);
            if (b.KV > 0 && !logicOnly) Backtrack(b);
        }
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        cpuUs += (cpuSeconds() - cpuStart) * 1e6;
        placePuzzleLine(givens, line);
        ++puzzles;
        if (isSolvedGrid(b) && keepsGivens(b, givens)) ++solved;
        else if (!logicOnly) std::fprintf(stderr, "puzzle %ld: not solved\n", puzzles);
        totalUs += us;
        maxUs = std::max(maxUs, us);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double count = puzzles > 0 ? static_cast<double>(puzzles) : 1.0;
    std::printf("%s%s: %ld puzzles, %ld solved, mean %.1f us (processor %.1f us), max %.1f us, peak RSS %.1f MiB\n",
                empty ? "empty" : file.c_str(), diagonal ? " (diagonal)" : "", puzzles, solved, totalUs / count,
                cpuUs / count, maxUs,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return solved == puzzles || logicOnly ? 0 : 1;
}

// Rates every puzzle of a list with the ladder of human techniques, one thread.
//
//   ladder_bench [--diagonal] [--limit N] [--check] [--each] FILE   one puzzle per line, "." empty
//   ladder_bench --made-diagonal 9|16|25 COUNT [--check] [--each]
//
// The kind follows from the line length (81, 256, 625). --made-diagonal makes COUNT puzzles
// under the diagonal rule instead (seeds 1 .. COUNT): a random diagonal grid with cells emptied
// while the completion stays the only one (kMadeTries). Per puzzle it times the whole rating: the completion
// counter's check for one completion, the path of easiest steps and its rating (processor time of
// the process, which other load disturbs less, and wall time). It prints the mean, median and
// worst time per puzzle, the count per grade, the share that the ladder solves (every grade but
// "nur mit Suche") and the steps taken by technique. With --check it also compares every step
// with the puzzle's solution and counts the unsound ones
// (the first few are printed); the exit status is 1 when there is any. With --each it prints a
// line per puzzle: the puzzle, its rating and the techniques its path uses beyond singles.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "files/puzzle_format.hpp"
#include "processor_time.hpp"
#include "puzzle_list.hpp"
#include "solver/ladder.hpp"
#include "support/ladder_check.hpp"
#include "support/unique_puzzles.hpp"

namespace {

using namespace rastrix;

std::optional<Kind> kindOfLength(std::size_t length) {
    for (const KindFacts& k : kKinds)
        if (static_cast<std::size_t>(k.lineLength()) == length) return k.kind;
    return std::nullopt;
}

void printTimes(const char* what, std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    double total = 0;
    for (double s : seconds) total += s;
    std::printf("%s per puzzle: mean %.3f ms, median %.3f ms, worst %.3f ms\n", what,
                1e3 * total / static_cast<double>(seconds.size()), 1e3 * seconds[seconds.size() / 2], 1e3 * seconds.back());
}

// Cells tried for emptying in a made puzzle, per block edge 3, 4, 5: every cell of 9 x 9; on the
// larger kinds the counts near a minimal puzzle grow long (a run of 200 16 x 16 puzzles with every
// cell tried had not ended after 14 minutes), so about 70 and 55 % of the cells.
constexpr std::array<int, 3> kMadeTries = {81, 180, 350};

int usage() {
    std::fprintf(stderr, "usage: ladder_bench [--diagonal] [--limit N] [--check] [--each] FILE\n"
                 "       ladder_bench --made-diagonal 9|16|25 COUNT [--check] [--each]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool diagonal = false;
    bool check = false;
    bool each = false;
    long limit = -1;
    int madeEdge = 0;
    int madeCount = 0;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--diagonal") diagonal = true;
        else if (arg == "--check") check = true;
        else if (arg == "--each") each = true;
        else if (arg == "--limit" && i + 1 < argc) limit = std::atol(argv[++i]);
        else if (arg == "--made-diagonal" && i + 2 < argc) {
            madeEdge = std::atoi(argv[++i]);
            madeCount = std::atoi(argv[++i]);
        }
        else if (!arg.empty() && arg[0] != '-' && file.empty()) file = arg;
        else return usage();
    }
    if (file.empty() == (madeEdge == 0) || (madeEdge != 0 && madeEdge != 9 && madeEdge != 16 && madeEdge != 25))
        return usage();

    // Made puzzles are kept as boards; lines become boards one at a time (a board takes ~10 KB).
    std::vector<Board> made;
    std::vector<std::string> names;
    if (madeEdge != 0) {
        const int bw = madeEdge == 9 ? 3 : madeEdge == 16 ? 4 : 5;
        for (int seed = 1; seed <= madeCount; ++seed) {
            made.push_back(test::diagonalPuzzle(bw, static_cast<std::uint64_t>(seed), kMadeTries.at(bw - 3)));
            names.push_back(solutionLine(made.back(), '.'));
        }
        file = "diagonal puzzles made by the search";
        diagonal = true;
    } else {
        auto lines = readPuzzleList(file, limit);
        if (!lines) return 2;
        names = std::move(*lines);
    }

    std::vector<double> seconds, wallSeconds;
    std::array<int, ladder::kGrades.size()> perGrade{};
    std::array<long, ladder::kTechniques.size()> perTechnique{};
    long steps = 0, unsound = 0, unchecked = 0;
    long skipped = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& line = names[i];
        Board givens;
        if (!made.empty()) {
            givens = made[i];
        } else {
            const std::optional<Kind> kind = kindOfLength(line.size());
            if (kind) {
                givens.ClrArray(facts(*kind).name);
                givens.Diagonale = diagonal;
            }
            if (!kind || !placePuzzleLine(givens, line)) {
                ++skipped;
                continue;
            }
        }
        const double start = cpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        const std::optional<ladder::Position> position = ladder::puzzlePosition(givens);
        const ladder::SolvingPath path = ladder::solvingPath(*position);
        const ladder::LadderRating rating = ladder::ratingOf(path);
        seconds.push_back(cpuSeconds() - start);
        wallSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
        ++perGrade[static_cast<std::size_t>(rating.grade)];
        steps += static_cast<long>(path.steps.size());
        std::array<bool, ladder::kTechniques.size()> used{};
        for (const ladder::Step& step : path.steps) {
            ++perTechnique[static_cast<std::size_t>(step.technique)];
            used[static_cast<std::size_t>(step.technique)] = true;
        }
        if (each) {
            std::string techniques;
            for (const ladder::TechniqueFacts& t : ladder::kTechniques)
                if (used[static_cast<std::size_t>(t.technique)] && t.grade != ladder::Grade::Easy)
                    techniques += " | " + std::string(t.name);
            std::printf("%s %s%s\n", line.c_str(), ladder::ratingText(rating).c_str(), techniques.c_str());
        }
        if (!check) continue;
        const auto solution = test::uniqueSolution(givens);
        if (!solution) {
            ++unchecked;
            continue;
        }
        for (const ladder::Step& step : path.steps)
            if (const auto fault = test::stepFault(step, *solution)) {
                if (++unsound <= 5) std::printf("unsound in %s: %s\n", line.c_str(), fault->c_str());
            }
    }
    if (seconds.empty()) {
        std::fprintf(stderr, "no puzzle of a known kind in %s\n", file.c_str());
        return 2;
    }

    const auto n = static_cast<double>(seconds.size());
    std::printf("%s: %zu puzzles%s, %ld skipped\n", file.c_str(), seconds.size(), diagonal ? " (diagonal rule)" : "",
                skipped);
    printTimes("processor time", seconds);
    printTimes("wall time", wallSeconds);
    for (const ladder::GradeFacts& g : ladder::kGrades)
        std::printf("  %-14s %6d\n", std::string(g.name).c_str(), perGrade[static_cast<std::size_t>(g.grade)]);
    const int searchOnly = perGrade[static_cast<std::size_t>(ladder::Grade::SearchOnly)];
    std::printf("solved without search: %.1f %%; steps %ld\n", 100.0 * (n - searchOnly) / n, steps);
    for (const ladder::TechniqueFacts& t : ladder::kTechniques)
        if (const long k = perTechnique[static_cast<std::size_t>(t.technique)]; k > 0)
            std::printf("  %-50s %8ld\n", std::string(t.name).c_str(), k);
    if (check) std::printf("unsound steps: %ld (%ld puzzles without one completion left unchecked)\n", unsound, unchecked);
    return unsound > 0 ? 1 : 0;
}

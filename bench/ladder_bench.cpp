// Rates every puzzle of a list with the ladder of human techniques, one thread.
//
//   ladder_bench [--diagonal] [--limit N] [--check] [--each] [--show N] [--steps] FILE [LIMIT]
//   ladder_bench --made-diagonal 9|16|25 COUNT [--check] [--each] [--show N] [--steps]
//
// FILE holds one puzzle per line, "." empty; LIMIT (or --limit N) reads only its first lines.
// The kind follows from the line length (81, 256, 625). --made-diagonal makes COUNT puzzles
// under the diagonal rule instead (seeds 1 .. COUNT): a random diagonal grid with cells emptied
// while the completion stays the only one (kMadeTries). Per puzzle it times the whole rating: the completion
// counter's check for one completion, the path of easiest steps and its rating (processor time of
// the process, which other load disturbs less, and wall time). It prints the mean, median and
// worst time per puzzle, the count per grade, the share that the ladder solves (every grade but
// "nur mit Suche"), the steps taken by technique and how often each technique is the hardest
// of a path (apart for the paths that stop short). With --check it also compares every step
// with the puzzle's solution and counts the unsound ones (the first few are printed); the exit
// status is 1 when there is any. With --each it prints a line per puzzle: the puzzle, its rating
// and the techniques its path uses beyond singles. --show N prints the path of the N-th puzzle
// (from 1), one step a line. --steps walks each path again, one easiest step at a time as a hint
// in the board window asks for it (the last search finds none), and prints the time per step.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/puzzle_rating.hpp"
#include "board/board.hpp"
#include "files/puzzle_format.hpp"
#include "processor_time.hpp"
#include "puzzle_list.hpp"
#include "solver/ladder.hpp"
#include "support/ladder_check.hpp"
#include "support/unique_puzzles.hpp"


namespace {

using namespace rastrix;

void printTimes(const char* what, std::vector<double> seconds, const char* per = "puzzle") {
    std::sort(seconds.begin(), seconds.end());
    double total = 0;
    for (double s : seconds) total += s;
    std::printf("%s per %s: mean %.3f ms, median %.3f ms, worst %.3f ms\n", what, per,
                1e3 * total / static_cast<double>(seconds.size()), 1e3 * seconds[seconds.size() / 2], 1e3 * seconds.back());
}

// Cells tried for emptying in a made puzzle, per block edge 3, 4, 5: every cell of 9 x 9; on the
// larger kinds the counts near a minimal puzzle grow long (a run of 200 16 x 16 puzzles with every
// cell tried had not ended after 14 minutes), so about 70 and 55 % of the cells.
constexpr std::array<int, 3> kMadeTries = {81, 180, 350};

int usage() {
    std::fprintf(stderr, "usage: ladder_bench [--diagonal] [--limit N] [--check] [--each] [--show N] [--steps] FILE [LIMIT]\n"
                 "       ladder_bench --made-diagonal 9|16|25 COUNT [--check] [--each] [--show N] [--steps]\n");
    return 2;
}

struct Options {
    bool diagonal = false;
    bool check = false;
    bool each = false;
    bool steps = false;
    long limit = -1;
    long show = 0;  // the puzzle whose path to print, from 1
    int madeEdge = 0;
    int madeCount = 0;
    std::string file;
};

std::optional<Options> optionsOf(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--diagonal") o.diagonal = true;
        else if (arg == "--check") o.check = true;
        else if (arg == "--each") o.each = true;
        else if (arg == "--steps") o.steps = true;
        else if (arg == "--limit" && i + 1 < argc) o.limit = std::atol(argv[++i]);
        else if (arg == "--show" && i + 1 < argc) o.show = std::atol(argv[++i]);
        else if (arg == "--made-diagonal" && i + 2 < argc) {
            o.madeEdge = std::atoi(argv[++i]);
            o.madeCount = std::atoi(argv[++i]);
        }
        else if (!arg.empty() && arg[0] != '-' && o.file.empty()) o.file = arg;
        else if (!arg.empty() && arg[0] != '-' && o.limit < 0) o.limit = std::atol(arg.c_str());
        else return std::nullopt;
    }
    if (o.file.empty() == (o.madeEdge == 0) || (o.madeEdge != 0 && !kindOfEdge(o.madeEdge)))
        return std::nullopt;
    return o;
}

// The step with the highest number on the path (the first of equals), or nothing for no steps.
const ladder::Step* hardestStep(const ladder::SolvingPath& path) {
    const ladder::Step* hardest = nullptr;
    for (const ladder::Step& step : path.steps)
        if (hardest == nullptr || step.tenths > hardest->tenths) hardest = &step;
    return hardest;
}

// What the paths of a list add up to.
struct Tally {
    std::vector<double> seconds, wallSeconds;
    std::vector<double> stepSeconds;  // with --steps
    std::array<int, ladder::kGrades.size()> perGrade{};
    std::array<long, ladder::kTechniques.size()> perTechnique{};
    // How often each technique is the hardest of a path, for the paths that fill the board and
    // for those that stop short.
    std::array<long, ladder::kTechniques.size()> hardestSolved{}, hardestStuck{};
    long stuckWithoutStep = 0;
    long steps = 0, unsound = 0, unchecked = 0;

    void add(const ladder::SolvingPath& path, const ladder::LadderRating& rating) {
        ++perGrade[static_cast<std::size_t>(rating.grade)];
        steps += static_cast<long>(path.steps.size());
        for (const ladder::Step& step : path.steps) ++perTechnique[static_cast<std::size_t>(step.technique)];
        const ladder::Step* hardest = hardestStep(path);
        if (hardest == nullptr) stuckWithoutStep += path.solved ? 0 : 1;
        else ++(path.solved ? hardestSolved : hardestStuck)[static_cast<std::size_t>(hardest->technique)];
    }

    void print() const;
};

void printTechniqueCounts(const char* prefix, const std::array<long, ladder::kTechniques.size()>& counts) {
    for (const ladder::TechniqueFacts& t : ladder::kTechniques)
        if (const long k = counts[static_cast<std::size_t>(t.technique)]; k > 0)
            std::printf("  %s%-50s %8ld\n", prefix, std::string(t.name).c_str(), k);
}

void Tally::print() const {
    const auto n = static_cast<double>(seconds.size());
    printTimes("processor time", seconds);
    printTimes("wall time", wallSeconds);
    for (const ladder::GradeFacts& g : ladder::kGrades)
        std::printf("  %-14s %6d\n", std::string(g.name).c_str(), perGrade[static_cast<std::size_t>(g.grade)]);
    const int searchOnly = perGrade[static_cast<std::size_t>(ladder::Grade::SearchOnly)];
    std::printf("solved without search: %.1f %%; steps %ld\n", 100.0 * (n - searchOnly) / n, steps);
    printTechniqueCounts("", perTechnique);
    std::printf("hardest step of a path:\n");
    printTechniqueCounts("", hardestSolved);
    printTechniqueCounts("(nur mit Suche) ", hardestStuck);
    if (stuckWithoutStep > 0) std::printf("  (nur mit Suche) %-35s %8ld\n", "no step", stuckWithoutStep);
}

// The line's puzzle, or nothing when its length is no kind's or its characters are no values.
std::optional<Board> puzzleOfLine(const std::string& line, bool diagonal) {
    const std::optional<Kind> kind = kindOfLineLength(line.size());
    if (!kind) return std::nullopt;
    Board givens;
    givens.ClrArray(*kind);
    givens.Diagonale = diagonal;
    if (!placePuzzleLine(givens, line)) return std::nullopt;
    return givens;
}

// Compares every step of the path with the solution; prints the first few unsound steps.
void checkPath(const Board& givens, const ladder::SolvingPath& path, const std::string& name, Tally& tally) {
    const auto solution = test::uniqueSolution(givens);
    if (!solution) {
        ++tally.unchecked;
        return;
    }
    for (const ladder::Step& step : path.steps)
        if (const auto fault = test::stepFault(step, *solution)) {
            if (++tally.unsound <= 5) std::printf("unsound in %s: %s\n", name.c_str(), fault->c_str());
        }
}

// Times the search for each step of the path from the position on, and the last search, which
// finds none.
void timeSteps(ladder::Position position, const ladder::SolvingPath& path, Tally& tally) {
    for (std::size_t s = 0;; ++s) {
        const double start = cpuSeconds();
        const std::optional<ladder::Step> step = ladder::easiestStep(position);
        tally.stepSeconds.push_back(cpuSeconds() - start);
        if (!step || s == path.steps.size()) return;
        ladder::apply(position, *step);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = optionsOf(argc, argv);
    if (!options) return usage();
    Options& o = *options;

    // Made puzzles are kept as boards; lines become boards one at a time (a board takes ~10 KB).
    std::vector<Board> made;
    std::vector<std::string> names;
    if (o.madeEdge != 0) {
        const int bw = facts(*kindOfEdge(o.madeEdge)).blockEdge;
        for (int seed = 1; seed <= o.madeCount; ++seed) {
            made.push_back(test::diagonalPuzzle(bw, static_cast<std::uint64_t>(seed), kMadeTries.at(bw - 3)));
            names.push_back(solutionLine(made.back(), '.'));
        }
        o.file = "diagonal puzzles made by the search";
        o.diagonal = true;
    } else {
        auto lines = readPuzzleList(o.file, o.limit);
        if (!lines) return 2;
        names = std::move(*lines);
    }

    Tally tally;
    long skipped = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& line = names[i];
        const std::optional<Board> givens = made.empty() ? puzzleOfLine(line, o.diagonal) : made[i];
        if (!givens) {
            ++skipped;
            continue;
        }
        const double start = cpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        const std::optional<ladder::Position> position = ladder::puzzlePosition(*givens);
        const ladder::SolvingPath path = ladder::solvingPath(*position);
        const ladder::LadderRating rating = ladder::ratingOf(path);
        tally.seconds.push_back(cpuSeconds() - start);
        tally.wallSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
        tally.add(path, rating);
        if (static_cast<long>(tally.seconds.size()) == o.show)
            for (std::size_t s = 0; s < path.steps.size(); ++s)
                std::printf("%s\n", pathStepLine(static_cast<int>(s + 1), path.steps[s]).c_str());
        if (o.each) {
            std::array<bool, ladder::kTechniques.size()> used{};
            for (const ladder::Step& step : path.steps) used[static_cast<std::size_t>(step.technique)] = true;
            std::string techniques;
            for (const ladder::TechniqueFacts& t : ladder::kTechniques)
                if (used[static_cast<std::size_t>(t.technique)] && t.grade != ladder::Grade::Easy)
                    techniques += " | " + std::string(t.name);
            std::printf("%s %s%s\n", line.c_str(), ladder::ratingText(rating).c_str(), techniques.c_str());
        }
        if (o.check) checkPath(*givens, path, line, tally);
        if (o.steps) timeSteps(*position, path, tally);
    }
    if (tally.seconds.empty()) {
        std::fprintf(stderr, "no puzzle of a known kind in %s\n", o.file.c_str());
        return 2;
    }

    std::printf("%s: %zu puzzles%s, %ld skipped\n", o.file.c_str(), tally.seconds.size(),
                o.diagonal ? " (diagonal rule)" : "", skipped);
    tally.print();
    if (o.steps) printTimes("processor time", tally.stepSeconds, "step (a hint)");
    if (o.check)
        std::printf("unsound steps: %ld (%ld puzzles without one completion left unchecked)\n", tally.unsound,
                    tally.unchecked);
    return tally.unsound > 0 ? 1 : 0;
}

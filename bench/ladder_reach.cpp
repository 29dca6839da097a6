// The ladder on a puzzle list: how many puzzles its path solves without search, the time to
// rate one (the completion count and the path), and every step checked against the solution.
//
//   ladder_reach FILE [LIMIT] [--diagonal] [--show N]
//
// FILE holds one puzzle line a row (81, 256 or 625 characters). Prints the reach, the mean,
// median and worst milliseconds per puzzle, the unsound steps (always 0 unless the ladder is
// wrong) and how often each technique was the hardest of a path. --show N prints the path of
// puzzle N (from 1), one step a line.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "files/puzzle_format.hpp"
#include "processor_time.hpp"
#include "puzzle_list.hpp"
#include "solver/completion_counter.hpp"
#include "solver/ladder.hpp"

using namespace rastrix;

namespace {

const char* kindNameOf(std::size_t length) {
    for (const KindFacts& k : kKinds)
        if (toSize(k.edge * k.edge) == length) return k.name.data();
    return nullptr;
}

int unsoundSteps(const ladder::SolvingPath& path, const std::vector<int>& solution) {
    int wrong = 0;
    for (const ladder::Step& step : path.steps) {
        for (const ladder::CellValue& p : step.placements) wrong += p.value != at(solution, p.cell) ? 1 : 0;
        for (const ladder::CellValue& r : step.removals) wrong += r.value == at(solution, r.cell) ? 1 : 0;
        if (step.placements.empty() && step.removals.empty()) ++wrong;
    }
    return wrong;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ladder_reach FILE [LIMIT] [--diagonal] [--show N]\n");
        return 2;
    }
    long limit = -1;
    bool diagonal = false;
    long show = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--diagonal") diagonal = true;
        else if (arg == "--show" && i + 1 < argc) show = std::strtol(argv[++i], nullptr, 10);
        else limit = std::strtol(argv[i], nullptr, 10);
    }
    const auto lines = readPuzzleList(argv[1], limit);
    if (!lines) return 1;
    int puzzles = 0;
    int solved = 0;
    int unsound = 0;
    std::vector<double> millis;
    std::map<std::string, int> hardest;
    for (const std::string& line : *lines) {
        const char* kindName = kindNameOf(line.size());
        if (kindName == nullptr) continue;
        Board givens;
        givens.ClrArray(kindName);
        givens.Diagonale = diagonal;
        if (!placePuzzleLine(givens, line)) continue;
        CompletionCounter counter;
        counter.load(givens);
        std::vector<Grid> found;
        if (counter.count({.limit = 2, .found = &found}).completions != 1) continue;
        const std::vector<int> solution(found.front().begin(), found.front().end());

        const double start = cpuSeconds();
        const auto position = ladder::puzzlePosition(givens);
        const ladder::SolvingPath path = ladder::solvingPath(*position);
        const ladder::LadderRating rating = ladder::ratingOf(path);
        millis.push_back((cpuSeconds() - start) * 1000.0);

        ++puzzles;
        if (puzzles == show)
            for (const ladder::Step& step : path.steps)
                std::printf("%s %s: %s\n", ladder::numberText(step.tenths).c_str(),
                            std::string(ladder::facts(step.technique).name).c_str(), step.reason.c_str());
        solved += path.solved ? 1 : 0;
        unsound += unsoundSteps(path, solution);
        std::string top = "-";
        int topTenths = -1;
        for (const ladder::Step& step : path.steps)
            if (step.tenths > topTenths) {
                topTenths = step.tenths;
                top = std::string(ladder::facts(step.technique).name);
            }
        ++hardest[path.solved ? top : "(nur mit Suche) " + top];
        (void)rating;
    }
    if (puzzles == 0) {
        std::fprintf(stderr, "no puzzle with exactly one completion in %s\n", argv[1]);
        return 1;
    }
    std::sort(millis.begin(), millis.end());
    double sum = 0;
    for (double m : millis) sum += m;
    std::printf("%s: %d puzzles, solved without search %d (%.1f %%), unsound steps %d\n", argv[1], puzzles, solved,
                100.0 * solved / puzzles, unsound);
    std::printf("ms per puzzle: mean %.2f, median %.2f, worst %.2f\n", sum / puzzles, millis[millis.size() / 2],
                millis.back());
    for (const auto& [name, n] : hardest) std::printf("  hardest %-50s %d\n", name.c_str(), n);
    return unsound == 0 ? 0 : 1;
}

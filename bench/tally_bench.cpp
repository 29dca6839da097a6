// Where a 9 x 9 tally count spends its time: the count that tells, for every value of every open
// cell, whether the position has no completion with it, one, or two and more (the top level of the
// search asks it). For each puzzle of a list with more than one completion after the solving loop:
//
//   - every completion counted once, so that each slot's true count up to two is known;
//   - the tally of every slot, as the search's top level asks it with nothing known yet;
//   - the tally of only the slots with two completions or more: the part that gathers witnesses;
//   - the tally of only the slots with fewer than two: the part that proves there is no other;
//   - how many completions a greedy choice among all of them needs before every slot with two or
//     more has two witnesses (each time the completion that raises the most slots still short).
//     It knows every completion beforehand, which no count does; the figure shows how far any
//     count that gathers witnesses stays above it.
//
//   tally_bench [--limit N] [--repeat R] FILE   one 9 x 9 puzzle per line, "." empty
//
// Positions with more than kMostCompletions completions are left out (and reported). Times are
// microseconds of processor time per position, the counter loaded anew for each tally.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "files/puzzle_format.hpp"
#include "processor_time.hpp"
#include "puzzle_list.hpp"
#include "solver/completion_counter.hpp"
#include "solver/logic_loop.hpp"

namespace {

using namespace rastrix;

constexpr int kMostCompletions = 1 << 16;
constexpr std::size_t kSlots = 81 * 9;

// Per slot cell * 9 + value: the completions holding the value there, up to two; 2 in every slot
// of a placed cell and for every value an open cell does not allow.
using Slots = std::vector<std::int8_t>;

struct Position {
    Board board;
    std::vector<int> open;  // the open cells
    Slots exact;
    long completions = 0;
};

Mask candidatesOf(const Board& b, int cell) { return b.Arr[cell % 9][cell / 9].Cand; }

Slots tallyOf(const Position& p, const std::vector<Grid>& grids) {
    Slots slots(kSlots, 2);
    for (int cell : p.open)
        for (int v = 0; v < 9; ++v)
            if ((candidatesOf(p.board, cell) >> v) & 1U) slots[static_cast<std::size_t>(cell * 9 + v)] = 0;
    for (const Grid& g : grids)
        for (int cell : p.open) {
            std::int8_t& s = slots[static_cast<std::size_t>(cell * 9 + g[static_cast<std::size_t>(cell)])];
            if (s < 2) ++s;
        }
    return slots;
}

// Greedy witnesses: how many completions it takes to give each slot with two or more two.
int greedyWitnesses(const Position& p, const std::vector<Grid>& grids) {
    std::vector<int> stillShort(kSlots, 0);  // witnesses still missing per slot
    int missing = 0;
    for (int cell : p.open)
        for (int v = 0; v < 9; ++v) {
            const std::size_t s = static_cast<std::size_t>(cell * 9 + v);
            if (((candidatesOf(p.board, cell) >> v) & 1U) != 0 && p.exact[s] >= 2) {
                stillShort[s] = 2;
                missing += 2;
            }
        }
    std::vector<char> taken(grids.size(), 0);
    int chosen = 0;
    while (missing > 0) {
        std::size_t best = 0;
        int bestGain = -1;
        for (std::size_t i = 0; i < grids.size(); ++i) {
            if (taken[i] != 0) continue;
            int gain = 0;
            for (int cell : p.open)
                if (stillShort[static_cast<std::size_t>(cell * 9 + grids[i][static_cast<std::size_t>(cell)])] > 0) ++gain;
            if (gain > bestGain) {
                bestGain = gain;
                best = i;
            }
        }
        taken[best] = 1;
        ++chosen;
        for (int cell : p.open) {
            int& s = stillShort[static_cast<std::size_t>(cell * 9 + grids[best][static_cast<std::size_t>(cell)])];
            if (s > 0) {
                --s;
                --missing;
            }
        }
    }
    return chosen;
}

enum class Asked { Every, TwoOrMore, FewerThanTwo };

// Processor time of one tally per position asking the given slots, and completions it met.
void timeTallies(CompletionCounter& counter, const std::vector<Position>& positions, Asked asked, int repeat,
                 double& microseconds, double& met) {
    long completions = 0;
    const double start = cpuSeconds();
    for (int r = 0; r < repeat; ++r)
        for (const Position& p : positions) {
            counter.load(p.board);
            Slots ask(kSlots, 2);
            for (int cell : p.open)
                for (int v = 0; v < 9; ++v) {
                    const std::size_t s = static_cast<std::size_t>(cell * 9 + v);
                    if (((candidatesOf(p.board, cell) >> v) & 1U) == 0) continue;
                    const bool low = p.exact[s] < 2;
                    if (asked == Asked::Every || (asked == Asked::TwoOrMore) != low) ask[s] = 0;
                }
            std::vector<Grid> found;
            completions += counter.count({.found = &found, .tally = &ask}).completions;
            counter.recycle(found);
        }
    const double runs = static_cast<double>(repeat) * static_cast<double>(positions.size());
    microseconds = (cpuSeconds() - start) * 1e6 / runs;
    met = static_cast<double>(completions) / runs;
}

int usage() {
    std::fprintf(stderr, "usage: tally_bench [--limit N] [--repeat R] FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long limit = 1000;
    int repeat = 5;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--limit" && i + 1 < argc) limit = std::atol(argv[++i]);
        else if (arg == "--repeat" && i + 1 < argc) repeat = std::max(std::atoi(argv[++i]), 1);
        else if (file.empty() && arg[0] != '-') file = arg;
        else return usage();
    }
    if (file.empty()) return usage();
    const std::optional<std::vector<std::string>> list = readPuzzleList(file, limit);
    if (!list) return 2;
    const std::vector<std::string>& lines = *list;

    CompletionCounter counter;
    std::vector<Position> positions;
    long tooMany = 0;
    long greedy = 0;
    long slotsLow = 0;
    long slotsTwo = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Position p;
        p.board.ClrArray(Kind::Sudoku);
        if (lines[i].size() != 81 || !placePuzzleLine(p.board, lines[i])) {
            std::fprintf(stderr, "line %zu: not a 9 x 9 puzzle\n", i + 1);
            return 2;
        }
        FastAutoSolveSilent(p.board);
        if (p.board.KV == 0 || p.board.contradiction()) continue;
        for (int cell = 0; cell < 81; ++cell)
            if (candidatesOf(p.board, cell) != 0) p.open.push_back(cell);
        counter.load(p.board);
        std::vector<Grid> all;
        const CountResult r = counter.count({.limit = kMostCompletions + 1, .found = &all});
        if (r.completions > kMostCompletions) {
            ++tooMany;
            continue;
        }
        if (r.completions < 2) continue;
        p.completions = r.completions;
        p.exact = tallyOf(p, all);
        for (int cell : p.open)
            for (int v = 0; v < 9; ++v)
                if ((candidatesOf(p.board, cell) >> v) & 1U)
                    ++(p.exact[static_cast<std::size_t>(cell * 9 + v)] < 2 ? slotsLow : slotsTwo);
        greedy += greedyWitnesses(p, all);
        positions.push_back(std::move(p));
    }
    if (positions.empty()) {
        std::fprintf(stderr, "no position with two completions or more\n");
        return 1;
    }
    const double n = static_cast<double>(positions.size());
    long completions = 0;
    for (const Position& p : positions) completions += p.completions;
    std::printf("%s: %zu positions with two completions or more after the solving loop (%ld left out with over %d)\n",
                file.c_str(), positions.size(), tooMany, kMostCompletions);
    std::printf("  completions %.1f, slots with two or more %.1f, with fewer than two %.2f (means per position)\n",
                static_cast<double>(completions) / n, static_cast<double>(slotsTwo) / n, static_cast<double>(slotsLow) / n);
    std::printf("  greedy witnesses: %.2f completions per position give each slot with two or more two\n",
                static_cast<double>(greedy) / n);
    const struct {
        Asked asked;
        const char* label;
    } rows[] = {{Asked::Every, "every slot"},
                {Asked::TwoOrMore, "slots with two or more"},
                {Asked::FewerThanTwo, "slots with fewer than two"}};
    for (const auto& row : rows) {
        double us = 0;
        double met = 0;
        timeTallies(counter, positions, row.asked, repeat, us, met);
        std::printf("  tally of %-26s %7.2f us per position, %6.1f completions met\n", row.label, us, met);
    }
    return 0;
}

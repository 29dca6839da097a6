/*
 * Checks the naked and hidden subset finders against a table of positions made by hand. Each case
 * starts from an open board, narrows a few candidates until the subset appears, and states the
 * exact removals and reason text expected. One loop takes all cases through the same order of
 * checks: nothing on the open board, nothing for the next smaller size, the expected step, and
 * nothing again once it is applied. Cells, values and units count from 0, while the reasons count
 * rows and columns from 1 and print values as the kind's symbols: value 1 reads 2 on 9 x 9 but B
 * on 25 x 25.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "solver/ladder/position_fixtures.hpp"
#include "solver/ladder/subsets.hpp"

namespace rastrix::ladder {
namespace {

using namespace test;

using Finder = std::optional<Step> (*)(const Position&);

struct SubsetCase {
    const char* name;
    Kind kind;
    bool diagonal;
    Finder find;
    Finder smaller;  // the subset of one size less, which must find nothing here; or none
    std::function<void(Position&)> narrow;
    // Must be ordered by cell, then value, because the loop sorts only the step's removals before
    // comparing the two lists.
    std::vector<CellValue> removals;
    std::string reason;
};

// The values of the list leave the unit's cells but those given.
void keepValuesOnlyIn(Position& p, int unit, std::initializer_list<int> values, std::initializer_list<int> cells) {
    for (int v : values) keepOnlyIn(p, unit, v, cells);
}

std::vector<int> without(std::vector<int> cells, std::initializer_list<int> gone) {
    std::erase_if(cells, [&](int c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); });
    return cells;
}

const std::vector<int> kRow1 = {0, 1, 2, 3, 4, 5, 6, 7, 8};

// What a hidden subset removes: each listed cell loses every value from 0 to edge - 1 that is not
// kept. Two cells with two kept values and edge 9 give 2 x 7 = 14 removals.
std::vector<CellValue> allBut(std::initializer_list<int> cells, std::initializer_list<int> kept, int edge) {
    std::vector<CellValue> r;
    for (int c : cells)
        for (int v = 0; v < edge; ++v)
            if (std::find(kept.begin(), kept.end(), v) == kept.end()) r.push_back({c, v});
    return sorted(r);
}

// Runs from the top right corner to the bottom left, one cell per row: for n = 25, k = 0 gives 24,
// k = 1 gives 48 and k = 24 gives 600.
std::vector<int> antiDiagonal(int n) {
    std::vector<int> cells;
    for (int k = 0; k < n; ++k) cells.push_back(k * n + n - 1 - k);
    return cells;
}

TEST(LadderSubsets, EachSubsetRemovesWhatItLocks) {
    const std::vector<SubsetCase> cases = {
        {"naked pair", Kind::Sudoku, false, findNakedPair, nullptr,
         [](Position& p) {
             // Cells 0 and 5 share row 1 but not a block, so the pair locks its values in the row
             // alone and the removals stay within it.
             setCandidates(p, 0, {1, 4});
             setCandidates(p, 5, {1, 4});
         },
         removalsOf(without(kRow1, {0, 5}), {1, 4}),
         "In Zeile 1 haben Zeile 1, Spalte 1 und Zeile 1, Spalte 6 zusammen nur die Kandidaten 2 und 5, also "
         "fallen 2 und 5 in den übrigen Zellen von Zeile 1 weg."},
        {"naked triple", Kind::Sudoku, false, findNakedTriple, findNakedPair,
         [](Position& p) {
             // Any two of these cells already hold all three values between them, so there is no
             // pair for the smaller finder.
             setCandidates(p, 0, {1, 2});
             setCandidates(p, 4, {2, 3});
             setCandidates(p, 8, {1, 3});
         },
         removalsOf(without(kRow1, {0, 4, 8}), {1, 2, 3}),
         "In Zeile 1 haben Zeile 1, Spalte 1; Zeile 1, Spalte 5 und Zeile 1, Spalte 9 zusammen nur die Kandidaten "
         "2, 3 und 4, also fallen 2, 3 und 4 in den übrigen Zellen von Zeile 1 weg."},
        {"naked quad", Kind::Sudoku, false, findNakedQuad, findNakedTriple,
         [](Position& p) {
             // The values form a ring, so any three of the cells together hold all four values and
             // none of them make a triple.
             setCandidates(p, 0, {0, 1});
             setCandidates(p, 2, {1, 2});
             setCandidates(p, 4, {2, 3});
             setCandidates(p, 6, {3, 0});
         },
         removalsOf(without(kRow1, {0, 2, 4, 6}), {0, 1, 2, 3}),
         "In Zeile 1 haben Zeile 1, Spalte 1; Zeile 1, Spalte 3; Zeile 1, Spalte 5 und Zeile 1, Spalte 7 zusammen "
         "nur die Kandidaten 1, 2, 3 und 4, also fallen 1, 2, 3 und 4 in den übrigen Zellen von Zeile 1 weg."},
        {"naked pair on the anti-diagonal of 25 x 25", Kind::Pentadoku, true, findNakedPair, nullptr,
         [](Position& p) {
             setCandidates(p, 24, {1, 4});
             setCandidates(p, 600, {1, 4});
         },
         removalsOf(without(antiDiagonal(25), {24, 600}), {1, 4}),
         "In der Nebendiagonale haben Zeile 1, Spalte 25 und Zeile 25, Spalte 1 zusammen nur die Kandidaten B und "
         "E, also fallen B und E in den übrigen Zellen der Nebendiagonale weg."},
        {"hidden pair", Kind::Sudoku, false, findHiddenPair, nullptr,
         [](Position& p) { keepValuesOnlyIn(p, 0, {1, 4}, {0, 5}); },
         allBut({0, 5}, {1, 4}, 9),
         "In Zeile 1 können 2 und 5 nur in Zeile 1, Spalte 1 und Zeile 1, Spalte 6 stehen, also fallen dort alle "
         "anderen Kandidaten weg."},
        {"hidden triple in a block", Kind::Sudoku, false, findHiddenTriple, findHiddenPair,
         [](Position& p) {
             // Each value has two places in the block, but any two values spread over all three
             // cells, so no hidden pair comes first.
             keepOnlyIn(p, 18, 1, {0, 10});
             keepOnlyIn(p, 18, 2, {10, 20});
             keepOnlyIn(p, 18, 3, {0, 20});
         },
         allBut({0, 10, 20}, {1, 2, 3}, 9),
         "In Block 1 können 2, 3 und 4 nur in Zeile 1, Spalte 1; Zeile 2, Spalte 2 und Zeile 3, Spalte 3 stehen, "
         "also fallen dort alle anderen Kandidaten weg."},
        {"hidden quad in a 16 x 16 column", Kind::Tetradoku, false, findHiddenQuad, findHiddenTriple,
         [](Position& p) {
             // The same ring with values and cells exchanged: any three values need all four cells
             // of the column, which rules out a hidden triple.
             keepOnlyIn(p, 16, 0, {0, 16});
             keepOnlyIn(p, 16, 1, {16, 32});
             keepOnlyIn(p, 16, 2, {32, 240});
             keepOnlyIn(p, 16, 3, {240, 0});
         },
         allBut({0, 16, 32, 240}, {0, 1, 2, 3}, 16),
         "In Spalte 1 können 0, 1, 2 und 3 nur in Zeile 1, Spalte 1; Zeile 2, Spalte 1; Zeile 3, Spalte 1 und "
         "Zeile 16, Spalte 1 stehen, also fallen dort alle anderen Kandidaten weg."},
    };
    for (const SubsetCase& c : cases) {
        Position p = openPosition(c.kind, c.diagonal);
        // Shows that the step found later comes from the narrowing and not from the open board.
        EXPECT_FALSE(c.find(p)) << c.name << ": an open board has no subset";
        c.narrow(p);
        if (c.smaller) {
            EXPECT_FALSE(c.smaller(p)) << c.name << ": a smaller subset would do";
        }
        const auto step = c.find(p);
        ASSERT_TRUE(step) << c.name;
        EXPECT_EQ(sorted(step->removals), c.removals) << c.name;
        EXPECT_EQ(step->reason, c.reason) << c.name;
        EXPECT_FALSE(step->proof.empty()) << c.name;
        // Carried out, the subset has nothing more to remove.
        apply(p, *step);
        // The locked cells still form the subset at this point, so a finder passes only if it also
        // requires that something is left to remove.
        EXPECT_FALSE(c.find(p)) << c.name << ": found again after it was applied";
    }
}

}  // namespace
}  // namespace rastrix::ladder

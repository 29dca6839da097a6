#pragma once
// The boards of a puzzle sheet: each puzzle captioned with its number and rating, and with
// solutions, their boards after all puzzles, starting on a page of their own.

#include <vector>

#include "app/puzzle_collection.hpp"
#include "sheet/puzzle_pages.hpp"

namespace rastrix::sheet {

// "Rätsel #3 – 2.3 leicht"
QString puzzleCaption(const CollectedPuzzle& puzzle);

std::vector<SheetBoard> sheetBoards(const std::vector<CollectedPuzzle>& puzzles, bool withSolutions);

}  // namespace rastrix::sheet

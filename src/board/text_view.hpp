#pragma once
// The board as text (the board view, also the body of a single-puzzle file) and the candidate
// listing that goes to the debug list.

#include <string>
#include <vector>

#include "board/board.hpp"
#include "board/debug_list.hpp"

namespace rastrix {

// "---x---x---", "----x----x----x----" or "-----x-----x-----x-----x-----".
std::string separatorLine(const Board& board);

// One line per row, a "|" before each block column but the first, a separator line before
// each block row but the first; empty cells are blanks, letters upper case.
std::vector<std::string> boardView(const Board& board);

// The candidates of every cell, the missing values of every column, row and block.
void appendCandidateListing(const Board& board, DebugList& debug);

}  // namespace rastrix

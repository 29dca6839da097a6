#pragma once
// How many empty cells a position may have before a fuzz target leaves it unsearched. The
// search's cost grows steeply with empty cells on positions with many completions, and a fuzzer
// learns little from one slow input where it could run hundreds of quick ones. Measured under
// the fuzzing build (address and undefined-behaviour sanitizers) with fuzz_search: 9 x 9 with 30
// empty cells and 16 x 16 with 40 keep the average input under 1 ms and let the plain search
// settle about four in five of them; with 40 and 70 an input took about 7 ms.

#include "board/kinds.hpp"

namespace rastrix::fuzz {

constexpr int maxSearchedEmpty(Kind kind) { return kind == Kind::Sudoku ? 30 : 40; }

}  // namespace rastrix::fuzz

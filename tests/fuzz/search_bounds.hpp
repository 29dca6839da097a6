#pragma once
// How many empty cells a position may have before a fuzz target leaves it unsearched. The
// search's cost grows steeply with empty cells on positions with many completions, and a fuzzer
// learns little from one slow input where it could run hundreds of quick ones. Measured with
// fuzz_search under the fuzzing build (address and undefined-behaviour sanitizers), 30 s runs on
// a machine shared with two builds: bounds of 40 (9 x 9) and 70 (16 x 16), the plain search
// allowed 100 trials, gave 265 inputs per second; 30 and 40, 40 trials and the plain search built
// without coverage feedback gave 636, the plain search still settling four in five positions.
// 25 x 25 positions are searched by fuzz_engine only; 60 s runs of it on a corpus grown in a
// 20-minute run gave 581 inputs per second with a bound of 20 and 1 069 with 10 (half of the
// time went to searches of 25 x 25 boards at 20).

#include "board/kinds.hpp"

namespace rastrix::fuzz {

constexpr int maxSearchedEmpty(Kind kind) {
    return kind == Kind::Sudoku ? 30 : kind == Kind::Tetradoku ? 40 : 10;
}

}  // namespace rastrix::fuzz

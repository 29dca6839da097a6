#pragma once
// What a search keeps: the saved positions of its levels, and what it carries from call to call
// on one thread.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "board/board.hpp"
#include "board/indexing.hpp"
#include "solver/completion_counter.hpp"
#include "solver/search/level_facts.hpp"

namespace rastrix::search {

// The active square of a position. The search changes nothing outside it, so saving and
// restoring it saves and restores the whole position.
struct ActiveCopy {
    TFeld cells[MaxVal + 1][MaxVal + 1];
    Mask x[MaxVal + 1];
    Mask y[MaxVal + 1];
    Mask b[MaxVal + 1];
    std::int32_t kv;

    void save(const Board& board) {
        const int n = board.size();
        for (int i = 0; i < n; ++i) std::copy_n(board.Arr[i], n, cells[i]);
        std::copy_n(board.ArrX, n, x);
        std::copy_n(board.ArrY, n, y);
        std::copy_n(board.ArrB, n, b);
        kv = board.KV;
    }

    void restore(Board& board) const {
        const int n = board.size();
        for (int i = 0; i < n; ++i) std::copy_n(cells[i], n, board.Arr[i]);
        std::copy_n(x, n, board.ArrX);
        std::copy_n(y, n, board.ArrY);
        std::copy_n(b, n, board.ArrB);
        board.KV = kv;
    }
};

// The buffers of one level of the search, those of the 9 x 9 levels and of the levels with one
// completion, kept from level to level at the same depth so that a level allocates nothing once
// its depth has been reached before (see bench/README.md, "The search").
struct LevelBuffers {
    std::vector<OpenCell> cells;          // the open cells of the position
    std::vector<std::int8_t> tally;       // per slot (cell * 9 + value) the completions, up to two
    std::vector<std::int8_t> firstTally;  // the tally of the level below the first cell's first value
    std::vector<Outcome> outcome;         // per open cell and value: the trial's outcome
    std::vector<Grid> below;              // the completions handed to the level below
    std::vector<int> from;                // where in the level's own list each of them stood
};

// What a search keeps from call to call on one thread, so that a call allocates nothing once
// the thread has searched a board of the kind as deep before.
struct Workspace {
    CompletionCounter counter;
    std::vector<std::unique_ptr<ActiveCopy>> snapshots;  // one per depth

    // Per depth and cell: the values whose placement there is known to leave no completion, and
    // those a quick count could not settle, at that depth's position or an earlier one on the
    // path to it. A later position on the path has no more completions, so both carry down.
    // Deques: a level keeps references to its own entries while deeper levels add theirs.
    std::deque<std::vector<Mask>> noCompletion;
    std::deque<std::vector<Mask>> hardToCount;
    // Per depth. A deque: a level keeps references to its own while deeper levels
    // add theirs.
    std::deque<LevelBuffers> levelBuffers;

    void inheritMarks(int depth, int cells) {
        while (count(noCompletion) <= depth) {
            noCompletion.emplace_back();
            hardToCount.emplace_back();
        }
        if (depth == 0) {
            noCompletion[0].assign(toSize(cells), 0);
            hardToCount[0].assign(toSize(cells), 0);
        } else {
            at(noCompletion, depth) = at(noCompletion, depth - 1);
            at(hardToCount, depth) = at(hardToCount, depth - 1);
        }
    }

    LevelBuffers& buffersAt(int depth) {
        while (count(levelBuffers) <= depth) levelBuffers.emplace_back();
        return at(levelBuffers, depth);
    }

    ActiveCopy& snapshot(int depth) {
        while (count(snapshots) <= depth) snapshots.emplace_back();
        std::unique_ptr<ActiveCopy>& s = at(snapshots, depth);
        if (!s) s = std::make_unique_for_overwrite<ActiveCopy>();
        return *s;
    }
};

}  // namespace rastrix::search

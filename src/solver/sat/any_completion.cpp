/*
 * Asks the solver for at most one model and copies its values into the cells that have none yet.
 */
#include "solver/sat/any_completion.hpp"

#include <vector>

#include "board/indexing.hpp"
#include "solver/sat/sat_engine.hpp"

namespace rastrix::sat {

bool CompleteWithAnyCompletion(Board& board, const std::atomic<bool>* cancel) {
    if (board.KV <= 0) return true;
    SatEngine engine;  // fresh: nothing learnt elsewhere changes which model comes first
    engine.load(board);
    std::vector<counting::Grid> found;
    const counting::CountResult r = engine.count({.limit = 1, .cancel = cancel, .found = &found});
    if (r.cancelled) return false;
    if (r.completions == 0) return true;
    const int n = board.size();
    // The returns above come first because front() needs a non-empty vector.
    const counting::Grid& g = found.front();
    // The grid is read row by row: with n = 9, cell (2, 1) takes entry 11.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (board.Arr[x][y].Value < 0) board.SetValue(x, y, at(g, y * n + x));
    board.ValueChanged = false;
    return true;
}

}  // namespace rastrix::sat

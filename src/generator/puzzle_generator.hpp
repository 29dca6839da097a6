#pragma once
// Creating a new puzzle on the session's board.
//
// The command builds a random complete grid (a seeded board completed by the automatic solving
// command with the search), varies it by a symmetry, line swaps within bands and a few blanks,
// and then takes givens away, first at random and then cell by cell, keeping a removal only when
// the logical solving loop alone still completes the puzzle. The puzzle's givens end on the
// board and in the view; the debug list receives a notice, one time line per template attempt
// and a message at the end of each stage.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "board/board.hpp"
#include "app/session.hpp"
#include "generator/generator_random.hpp"
#include "app/autosolve_control.hpp"

namespace rastrix {

struct GeneratorControl {
    // Its cancel flag stops the whole command, the solving command and the search within it
    // included. Set it from any thread.
    AutosolveControl solving;
    // Called where the window should show what was added to the debug list so far: after the
    // notice, after every template attempt and after every stage message. Runs on the thread
    // that runs the command; while the command runs, the session may be read only from here
    // (copy the new lines and hand them to the window's thread). A cancel request is honoured
    // right after each call, inside the search and before each removal test.
    std::function<void()> processMessages;

    void cancel() { solving.cancel = true; }
    bool cancelRequested() const { return solving.cancel.load(); }
};

struct GeneratorResult {
    bool cancelled = false;
    std::uint64_t seed = 0;    // repeats the run when passed again
    int templateAttempts = 0;  // seeded boards tried, the completed one included
};

// The puzzle is made and left with the diagonal rule off. Without a seed the draws are seeded from the clock. A cancelled run leaves the board and the board text as they were
// before the command and adds "Erstellen abgebrochen." to the debug list. The session's solve
// options are read, never changed.
GeneratorResult PuzzleGenerator(Session& session, Kind kind, GeneratorControl* control = nullptr,
                                std::optional<std::uint64_t> seed = std::nullopt);

}  // namespace rastrix

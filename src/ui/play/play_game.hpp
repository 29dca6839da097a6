#pragma once
// The board window's own game: a copy of a puzzle's givens with the user's entries and pencil
// marks, the history of changes for undo and redo, and what the engine knows of the puzzle
// (its solution, its rating). Nothing here reaches the engine's board or any file. A solved
// game takes no more changes until it is reset.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "board/board.hpp"
#include "solver/completion_counter.hpp"

namespace rastrix::ui {

struct PlayCell {
    int given = -1;  // the puzzle's value, -1 for an open cell
    int entry = -1;  // the user's value in an open cell, -1 when none
    Mask marks = 0;  // the user's pencil marks

    int value() const { return given >= 0 ? given : entry; }
    bool operator==(const PlayCell&) const = default;
};

// How many solutions the engine found for the givens.
enum class SolutionState { Unknown, None, Unique, Several };

// One cell's change within a step of the history.
struct CellChange {
    std::size_t cell;  // y * size + x
    PlayCell before;
    PlayCell after;
    bool operator==(const CellChange&) const = default;
};
using PlayStep = std::vector<CellChange>;

class PlayGame {
public:
    PlayGame();

    // Starts afresh from the board: its filled cells become the givens; no entries, marks,
    // history or solution.
    void start(const Board& board);
    // Continues a game of the board's givens (as start takes them): the cells with their entries
    // and marks, and the history that led there from the bare givens, its first `done` steps
    // done. False, and the game as start(board) leaves it, when they do not fit the givens:
    // another number of cells, a given that differs or is changed, a value or mark out of
    // range, an empty step, or steps that do not lead from the bare givens to the cells.
    bool restore(const Board& board, const std::vector<PlayCell>& cells, const std::vector<PlayStep>& history,
                 std::size_t done);
    // Back to the bare givens with no history; what the engine found stays.
    void startOver();

    Kind kind() const { return kind_; }
    bool diagonal() const { return diagonal_; }
    int size() const { return size_; }
    int blockEdge() const { return facts(kind_).blockEdge; }
    const PlayCell& cell(int x, int y) const { return cells_[index(x, y)]; }
    bool inRange(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }

    const std::vector<PlayCell>& cells() const { return cells_; }
    const std::vector<PlayStep>& history() const { return history_; }
    std::size_t stepsDone() const { return done_; }

    // Each change below is one step of the history; false (and no step) when it changes
    // nothing, touches a given or the game is solved.
    bool enter(int x, int y, int value);
    // Enters the value and, in the same step, takes it from its peers' marks (the cells that
    // share a row, column, block or, with the rule, a diagonal with it).
    bool enterClearingPeerMarks(int x, int y, int value);
    bool clear(int x, int y);
    bool toggleMark(int x, int y, int value);
    // "Alle Notizen": every open cell without an entry gets the values its peers leave it as
    // marks, in place of its own, as one step.
    bool markAllCandidates();
    // Back to the givens: every entry and mark goes, as one step. A solved game starts over
    // instead, with no history: undoing the reset would solve it again at once.
    bool reset();
    bool undo();
    bool redo();
    bool canUndo() const { return done_ > 0 && !solved_; }
    bool canRedo() const { return done_ < history_.size() && !solved_; }

    // True when the cell's value stands again in its row, column, block or, with the diagonal
    // rule, its diagonal.
    bool clashes(int x, int y) const;
    bool anyClash() const;
    bool complete() const;  // every cell holds a value
    // Every cell holds a value and none clashes: a solution of the givens.
    bool solved() const { return solved_; }

    // The values that no peer of (x, y) holds, given or entered; whatever the cell holds.
    Mask allowedValues(int x, int y) const;

    // The engine's candidates of each open cell, from the givens and the entries that clash
    // with nothing, the diagonal rule applied when it is on. 0 for a filled cell.
    Mask engineCandidates(int x, int y) const;

    // The engine's board of the givens alone.
    Board givensBoard() const;

    // What the engine found for the givens: at most two completions.
    void setSolutions(const std::vector<Grid>& completions);
    SolutionState solutionState() const { return solutionState_; }
    int solutionValue(int x, int y) const { return solution_[index(x, y)]; }
    // Entries that differ from the unique solution, in row order; empty unless it is known.
    std::vector<std::pair<int, int>> wrongEntries() const;

    // Candidates the player's applied hints have ruled out, per cell (bit v: value v), kept so
    // that an applied hint does not come back. Cleared by start, startOver and reset.
    Mask ruledOut(int x, int y) const { return ruledOut_[index(x, y)]; }
    const std::vector<Mask>& ruledOutMasks() const { return ruledOut_; }
    // Rules out each candidate (cell y * size + x, value) and takes it from the player's marks
    // as one step of the history (none when no mark changes). False when the game is solved or
    // a candidate lies outside the board.
    bool ruleOut(const std::vector<std::pair<int, int>>& candidates);
    // Takes up the ruled-out candidates of a save; false (and none) when they do not fit the board.
    bool restoreRuledOut(const std::vector<Mask>& masks);

    // Enters the solution's value at (x, y) when that cell is open and not already right, else
    // at the first such cell in row order. Returns the cell, or nothing when there is none or
    // the solution is not known.
    std::optional<std::pair<int, int>> reveal(int x, int y);

private:
    std::size_t index(int x, int y) const { return toSize(y * size_ + x); }
    bool apply(PlayStep step);
    PlayStep entering(int x, int y, int value) const;
    // After the cells changed: the candidates and whether the game is solved.
    void cellsChanged();
    bool fitsGivens(const PlayCell& c, std::size_t i) const;
    // The givens and the entries that keepEntry(cell index) accepts, placed by the engine as a
    // loaded puzzle's givens are: the diagonal rule is left to the solving loop.
    Board positionWith(const std::function<bool(std::size_t)>& keepEntry) const;

    Kind kind_ = Kind::Sudoku;
    bool diagonal_ = false;
    int size_ = 9;
    std::vector<PlayCell> cells_;
    std::vector<PlayStep> history_;
    std::size_t done_ = 0;
    bool solved_ = false;
    std::vector<Mask> candidates_;
    std::vector<Mask> ruledOut_;
    SolutionState solutionState_ = SolutionState::Unknown;
    std::vector<int> solution_;
};

}  // namespace rastrix::ui

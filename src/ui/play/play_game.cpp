/*
 * Holds the cells of one game with its undo history, ruled-out candidates and solution. A move is
 * built as a PlayStep of before and after cells and goes through apply(), which records it; undo()
 * and redo() write the recorded cells back. Whatever writes cells_ must call cellsChanged()
 * afterwards, since solved_ and candidates_ are derived from them. start() sets the givens, and
 * until setSolutions() brings the completions, wrongEntries() and reveal() find nothing.
 */
#include "ui/play/play_game.hpp"

#include <algorithm>
#include <utility>

#include "board/units.hpp"

namespace rastrix::ui {

PlayGame::PlayGame() {
    Board empty;
    start(empty);
}

// Forgets the solution too, because new givens need a new one; startOver() keeps it.
void PlayGame::start(const Board& board) {
    kind_ = board.kind();
    diagonal_ = board.Diagonale;
    size_ = board.size();
    cells_.assign(toSize(size_ * size_), PlayCell{});
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) cells_[index(x, y)].given = board.Arr[x][y].Value;
    history_.clear();
    done_ = 0;
    ruledOut_.assign(cells_.size(), 0);
    solutionState_ = SolutionState::Unknown;
    solution_.assign(cells_.size(), -1);
    cellsChanged();
}

void PlayGame::startOver() {
    for (PlayCell& c : cells_) c = PlayCell{c.given, -1, 0};
    history_.clear();
    done_ = 0;
    ruledOut_.assign(cells_.size(), 0);
    cellsChanged();
}

// The candidates are all checked before anything changes, so a refusal leaves the game as it was.
// The ruled-out masks are not part of the history: undo brings back the marks but not the
// ruled-out values. True is also returned when no mark had to go.
bool PlayGame::ruleOut(const std::vector<std::pair<int, int>>& candidates) {
    if (solved_) return false;
    for (const auto& [cell, value] : candidates)
        if (cell < 0 || toSize(cell) >= cells_.size() || value < 0 || value >= size_) return false;
    PlayStep step;
    for (const auto& [cell, value] : candidates) {
        const std::size_t i = toSize(cell);
        ruledOut_[i] |= bitOf(value);
        if (!holds(cells_[i].marks, value)) continue;
        // One change per cell, from the cell as it stands to the cell without the marks.
        auto change = std::find_if(step.begin(), step.end(), [i](const CellChange& c) { return c.cell == i; });
        // A second change for the same cell would start from the old cell and bring the first mark
        // back. With marks 1, 2 and 5, ruling out 1 and 5 gives one change that leaves 2.
        if (change == step.end()) change = step.insert(step.end(), {i, cells_[i], cells_[i]});
        change->after.marks &= ~bitOf(value);
    }
    if (!step.empty()) apply(std::move(step));
    return true;
}

bool PlayGame::restoreRuledOut(const std::vector<Mask>& masks) {
    if (masks.empty()) return true;
    if (masks.size() != cells_.size()) return false;
    // On a board of size 9 the bits 0 to 8 are valid; a mask of 512 has bit 9 set, 512 >> 9 is 1,
    // and the masks are refused.
    for (Mask m : masks)
        if ((m >> size_) != 0) return false;
    ruledOut_ = masks;
    return true;
}

bool PlayGame::fitsGivens(const PlayCell& c, std::size_t i) const {
    if (c.given != cells_[i].given) return false;
    if (c.given >= 0) return c.entry < 0 && c.marks == 0;
    return c.entry >= -1 && c.entry < size_ && (c.marks >> size_) == 0;
}

// start() comes first, so a refusal leaves the bare givens, not the game before. It also clears
// the ruled-out masks and the solution, so restoreRuledOut() and setSolutions() must follow this
// call.
bool PlayGame::restore(const Board& board, const std::vector<PlayCell>& cells, const std::vector<PlayStep>& history,
                       std::size_t done) {
    start(board);
    if (cells.size() != cells_.size() || done > history.size()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!fitsGivens(cells[i], i)) return false;
    // Every step must start from the cells the steps before it left, from the bare givens on,
    // and the steps done must end at the cells.
    std::vector<PlayCell> replayed = cells_;
    for (std::size_t s = 0; s < history.size(); ++s) {
        // With 3 steps of which 2 are done, the cells are compared at s = 2, before the third
        // step, which stays for redo. If all steps are done the loop ends too early for this,
        // hence the check after it.
        if (s == done && replayed != cells) return false;
        if (history[s].empty()) return false;
        for (const CellChange& change : history[s]) {
            if (change.cell >= replayed.size() || replayed[change.cell] != change.before) return false;
            if (!fitsGivens(change.after, change.cell)) return false;
            replayed[change.cell] = change.after;
        }
    }
    if (done == history.size() && replayed != cells) return false;
    cells_ = cells;
    history_ = history;
    done_ = done;
    cellsChanged();
    return true;
}

bool PlayGame::apply(PlayStep step) {
    if (step.empty() || solved_) return false;
    for (const CellChange& change : step) cells_[change.cell] = change.after;
    // Undone steps are cut off, as they no longer fit the cells: with 5 steps and done_ = 3, two
    // go and the new one becomes the fourth.
    history_.resize(done_);
    history_.push_back(std::move(step));
    ++done_;
    cellsChanged();
    return true;
}

// Changes nothing itself. An empty step, which apply() refuses, stands for a given, a value
// already there or an argument out of range. The marks stay under the entry and are still there
// after clear().
PlayStep PlayGame::entering(int x, int y, int value) const {
    if (!inRange(x, y) || value < 0 || value >= size_) return {};
    const std::size_t i = index(x, y);
    const PlayCell before = cells_[i];
    if (before.given >= 0 || before.entry == value) return {};
    PlayCell after = before;
    after.entry = value;
    return {{i, before, after}};
}

bool PlayGame::enter(int x, int y, int value) { return apply(entering(x, y, value)); }

bool PlayGame::enterClearingPeerMarks(int x, int y, int value) {
    PlayStep step = entering(x, y, value);
    // Without this return the peers would lose their marks although the entry was refused.
    if (step.empty()) return false;
    for (const std::uint16_t peer : KindUnits::of(kind_).peers(static_cast<int>(index(x, y)), diagonal_)) {
        const PlayCell& before = cells_[peer];
        if ((before.marks & bitOf(value)) == 0) continue;
        PlayCell after = before;
        after.marks &= ~bitOf(value);
        step.push_back({peer, before, after});
    }
    return apply(std::move(step));
}

// Overwrites the player's own marks in cells without a value. Cells that already have the allowed
// marks are left out, so a second call in a row changes nothing and returns false.
bool PlayGame::markAllCandidates() {
    PlayStep step;
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const std::size_t i = index(x, y);
            const PlayCell& before = cells_[i];
            if (before.value() >= 0) continue;
            PlayCell after = before;
            after.marks = allowedValues(x, y);
            if (after != before) step.push_back({i, before, after});
        }
    return apply(std::move(step));
}

Mask PlayGame::allowedValues(int x, int y) const {
    Mask allowed = fullMask(size_ - 1);
    for (const std::uint16_t peer : KindUnits::of(kind_).peers(static_cast<int>(index(x, y)), diagonal_))
        if (const int v = cells_[peer].value(); v >= 0) allowed &= ~bitOf(v);
    return allowed;
}

bool PlayGame::clear(int x, int y) {
    if (!inRange(x, y)) return false;
    const std::size_t i = index(x, y);
    const PlayCell before = cells_[i];
    if (before.given >= 0 || before.entry < 0) return false;
    PlayCell after = before;
    after.entry = -1;
    return apply({{i, before, after}});
}

bool PlayGame::toggleMark(int x, int y, int value) {
    if (!inRange(x, y) || value < 0 || value >= size_) return false;
    const std::size_t i = index(x, y);
    const PlayCell before = cells_[i];
    if (before.given >= 0) return false;
    PlayCell after = before;
    after.marks ^= bitOf(value);
    return apply({{i, before, after}});
}

// apply() refuses a solved game, so that one starts over and loses its history; otherwise the
// reset is one step that undo takes back. The ruled-out masks are cleared either way.
bool PlayGame::reset() {
    if (solved_) {
        startOver();
        return true;
    }
    PlayStep step;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const PlayCell& c = cells_[i];
        if (c.entry >= 0 || c.marks != 0) step.push_back({i, c, PlayCell{c.given, -1, 0}});
    }
    ruledOut_.assign(cells_.size(), 0);
    return apply(std::move(step));
}

bool PlayGame::undo() {
    if (!canUndo()) return false;
    // done_ counts the steps done, so after the decrement it is the index of the last one.
    --done_;
    for (const CellChange& change : history_[done_]) cells_[change.cell] = change.before;
    cellsChanged();
    return true;
}

bool PlayGame::redo() {
    if (!canRedo()) return false;
    for (const CellChange& change : history_[done_]) cells_[change.cell] = change.after;
    ++done_;
    cellsChanged();
    return true;
}

bool PlayGame::clashes(int x, int y) const {
    const int v = cell(x, y).value();
    if (v < 0) return false;
    for (int peer : KindUnits::of(kind_).peers(y * size_ + x, diagonal_))
        if (cells_[toSize(peer)].value() == v) return true;
    return false;
}

bool PlayGame::anyClash() const {
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            if (clashes(x, y)) return true;
    return false;
}

bool PlayGame::complete() const {
    for (const PlayCell& c : cells_)
        if (c.value() < 0) return false;
    return true;
}

Board PlayGame::positionWith(const std::function<bool(std::size_t)>& keepEntry) const {
    Board b;
    b.ClrArray(kind_);
    b.Diagonale = diagonal_;
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const std::size_t i = index(x, y);
            const PlayCell& c = cells_[i];
            if (c.given >= 0) b.SetValue(x, y, c.given);
            else if (c.entry >= 0 && keepEntry(i)) b.SetValue(x, y, c.entry);
        }
    b.ValueChanged = false;
    return b;
}

Board PlayGame::givensBoard() const {
    return positionWith([](std::size_t) { return false; });
}

// solved_ needs no solution: a full board without a clash is enough. Entries that clash are kept
// off the board the candidates come from, while givens stay on it; cells with a value get the mask
// 0.
void PlayGame::cellsChanged() {
    solved_ = complete() && !anyClash();
    Board b = positionWith([this](std::size_t i) {
        return !clashes(static_cast<int>(i) % size_, static_cast<int>(i) / size_);
    });
    if (diagonal_) b.xDoku();
    candidates_.assign(cells_.size(), 0);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            if (cells_[index(x, y)].value() < 0) candidates_[index(x, y)] = b.Arr[x][y].Cand;
}

Mask PlayGame::engineCandidates(int x, int y) const { return candidates_[index(x, y)]; }

// solution_ stays at -1 throughout unless there is exactly one completion, which must have a value
// for each cell.
void PlayGame::setSolutions(const std::vector<Grid>& completions) {
    solution_.assign(cells_.size(), -1);
    if (completions.empty()) {
        solutionState_ = SolutionState::None;
        return;
    }
    solutionState_ = completions.size() == 1 ? SolutionState::Unique : SolutionState::Several;
    if (solutionState_ == SolutionState::Unique)
        for (std::size_t i = 0; i < cells_.size(); ++i) solution_[i] = completions.front()[i];
}

std::vector<std::pair<int, int>> PlayGame::wrongEntries() const {
    std::vector<std::pair<int, int>> wrong;
    if (solutionState_ != SolutionState::Unique) return wrong;
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const PlayCell& c = cell(x, y);
            if (c.entry >= 0 && c.entry != solution_[index(x, y)]) wrong.emplace_back(x, y);
        }
    return wrong;
}

std::optional<std::pair<int, int>> PlayGame::reveal(int x, int y) {
    if (solutionState_ != SolutionState::Unique) return std::nullopt;
    const auto needsValue = [this](int cx, int cy) {
        const PlayCell& c = cell(cx, cy);
        return c.given < 0 && c.entry != solution_[index(cx, cy)];
    };
    if (!inRange(x, y) || !needsValue(x, y)) {
        // x doubles as the sign for nothing found: it ends the outer loop once a cell without a
        // value is met, row by row. Wrong entries elsewhere are not picked.
        x = -1;
        for (int cy = 0; cy < size_ && x < 0; ++cy)
            for (int cx = 0; cx < size_; ++cx)
                if (cell(cx, cy).value() < 0) {
                    x = cx;
                    y = cy;
                    break;
                }
        if (x < 0) return std::nullopt;
    }
    enter(x, y, solution_[index(x, y)]);
    return std::make_pair(x, y);
}

}  // namespace rastrix::ui

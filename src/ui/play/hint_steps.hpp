#pragma once
// "Tipp" in three presses: the step of the easiest technique on the player's position, told a
// little more at each press. The first press says where to look (the units and cells the step
// reads), the second which technique, the third the whole deduction with its candidates marked;
// further presses repeat it. A wrong entry is pointed out before any step, and each press that
// points one out counts as a hint; a step counts once, at its first press.
//
// The player's position is the givens, the entries that agree with the unique solution, and the
// candidates that remain after the eliminations already applied in this game (see PlayGame's
// ruled-out candidates), so that an applied step never comes back.

#include <QString>
#include <optional>
#include <utility>

#include "sheet/board_picture.hpp"
#include "solver/ladder.hpp"
#include "ui/play/play_game.hpp"

namespace rastrix::ui {

// The position the ladder works on for the player; the solution must be known and unique.
ladder::Position playerPosition(const PlayGame& game);

class HintSteps {
public:
    enum class Stage { None, WrongEntry, Where, Technique, Deduction, Stuck };

    struct Press {
        QString message;          // for the status line
        bool counts = false;      // the first press of this hint: it counts as a hint used
    };

    // The next press on the game, whose solution is known and unique and which is not solved.
    Press press(const PlayGame& game);
    // The cells changed: the next press starts afresh.
    void forget();

    Stage stage() const { return stage_; }
    // The step told so far, for "Anwenden"; nothing before a press or without a step.
    const std::optional<ladder::Step>& step() const { return step_; }
    std::optional<std::pair<int, int>> wrongCell() const { return wrongCell_; }
    // The first cell the step changes, to be selected: a placement's, else a removal's.
    std::optional<std::pair<int, int>> focusCell(int size) const;

    // Marks what the stage shows on the picture: the units' cells, the step's cells and, with the
    // deduction, the candidates that prove it and those it places or removes.
    void mark(sheet::BoardPicture& picture, const PlayGame& game) const;

private:
    Stage stage_ = Stage::None;
    std::optional<ladder::Step> step_;
    std::optional<ladder::Position> position_;  // where the step was found
    std::optional<std::pair<int, int>> wrongCell_;
};

// "Schau auf Zeile 5 und Block 4." for the step's units, or its cells when it names no unit.
QString whereText(const ladder::Position& position, const ladder::Step& step);

}  // namespace rastrix::ui

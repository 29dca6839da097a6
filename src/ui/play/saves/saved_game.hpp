#pragma once
// A game of the board window as it is kept between sessions: the puzzle it plays, its cells
// and history, the time played and the hints used, and the earlier solutions of the puzzle
// (kept for statistics).

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "board/board.hpp"
#include "ui/play/play_game.hpp"

namespace rastrix::ui {

// The kind's name in lower case, "sudoku".
QString kindName(Kind kind);

// What makes a puzzle the same puzzle: its kind, the diagonal rule and its givens.
struct PuzzleKey {
    Kind kind = Kind::Sudoku;
    bool diagonal = false;
    std::vector<int> givens;  // row by row; -1 for an open cell

    // The board's filled cells as the givens.
    static PuzzleKey of(const Board& board);
    // A board holding the givens alone.
    Board board() const;
    // The givens in the kind's value characters, "|" for an open cell.
    QString givensLine() const;
    // A name of the puzzle that fits a file name: the kind and a digest of the whole key.
    QString fileStem() const;
    bool operator==(const PuzzleKey&) const = default;
};

// A solution reached: after how long, with how many hints, and when.
struct FinishedGame {
    qint64 playedMs = 0;
    int hintsUsed = 0;
    QDateTime when;
    bool operator==(const FinishedGame&) const = default;
};

struct SavedGame {
    // The game's puzzle, cells, history and whether it is solved; the rest as given here.
    static SavedGame of(const PuzzleKey& puzzle, const PlayGame& game);

    PuzzleKey puzzle;
    std::vector<PlayCell> cells;  // row by row, givens included
    std::vector<PlayStep> history;
    std::size_t stepsDone = 0;
    qint64 playedMs = 0;
    int hintsUsed = 0;
    bool solved = false;
    std::vector<FinishedGame> solutions;
    QDateTime lastPlayed;  // UTC
    std::vector<Mask> ruledOut;  // per cell, the candidates applied hints ruled out; empty: none
    bool revealed = false;       // "Feld aufdecken" was used since the game began
    bool operator==(const SavedGame&) const = default;
};

}  // namespace rastrix::ui

#pragma once
// The texts of the status bar: which puzzle is on hand, "Sudoku – Diagonale aus – sudoku.txt",
// and how the last run of the automatic solving command ended.

#include <QString>

#include "board/board.hpp"
#include "app/session.hpp"

namespace rastrix::ui {

// Where the puzzle on hand came from when no file has been opened yet, and after the
// generator made it.
inline const QString kNoPuzzleFile = QStringLiteral("–");
inline const QString kCreatedPuzzle = QStringLiteral("neu erstellt");

// The segments of the status bar joined by " – ".
QString statusLine(const QStringList& segments);

// "Sudoku – Diagonale an – NAME", where source is the file's name or one of the texts above.
QString puzzleStatus(const Board& board, const QString& source);

// "gelöst", "nicht gelöst, k Felder offen" (k: the empty cells of the board on hand), for a
// list "n von m Rätseln gelöst" and ", Lösungen in NAME.lsg" when the solution file was
// written, or "abgebrochen". listFile: the opened list's path.
QString solvingOutcome(const AutosolveOutcome& outcome, int emptyCells, const QString& listFile);

// The name of a file without its folder.
QString fileNameOf(const QString& path);

}  // namespace rastrix::ui

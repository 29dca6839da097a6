/*
 * Turns a board into a puzzle key and back, and gathers a running game into a record for saving.
 * The givens run row by row, so `of` and `board` must agree that index i is column i % n of row i
 * / n. `fileStem` hashes the text of `givensLine`, so a change to that text also changes the file
 * names.
 */
#include "ui/play/saves/saved_game.hpp"

#include <QCryptographicHash>

#include "board/value_chars.hpp"

namespace rastrix::ui {

QString kindName(Kind kind) {
    const std::string_view name = facts(kind).name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

PuzzleKey PuzzleKey::of(const Board& board) {
    PuzzleKey key;
    key.kind = board.kind();
    key.diagonal = board.Diagonale;
    const int n = board.size();
    key.givens.reserve(toSize(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) key.givens.push_back(board.Arr[x][y].Value);
    return key;
}

Board PuzzleKey::board() const {
    Board b;
    b.ClrArray(kind);
    b.Diagonale = diagonal;
    const int n = b.size();
    // For n = 9, index 10 is x = 1, y = 1. With too few givens the loop ends early and the other
    // cells stay as `ClrArray` left them.
    for (int i = 0; i < n * n && toSize(i) < givens.size(); ++i)
        if (givens[toSize(i)] >= 0) b.SetValue(i % n, i / n, givens[toSize(i)]);
    b.ValueChanged = false;
    return b;
}

QString PuzzleKey::givensLine() const {
    QString line;
    line.reserve(static_cast<qsizetype>(givens.size()));
    for (int v : givens) line += v >= 0 ? QLatin1Char(valueChar(kind, v)) : QLatin1Char('|');
    return line;
}

QString PuzzleKey::fileStem() const {
    const QString whole = QStringLiteral("%1 %2 %3").arg(kindName(kind)).arg(diagonal ? 1 : 0).arg(givensLine());
    const QByteArray digest = QCryptographicHash::hash(whole.toLatin1(), QCryptographicHash::Sha256).toHex().left(32);
    return kindName(kind) + (diagonal ? QStringLiteral("-diagonal-") : QStringLiteral("-")) + QString::fromLatin1(digest);
}

// Playing time, hints, solutions, `lastPlayed` and `revealed` keep their defaults here; the caller
// has to fill them in.
SavedGame SavedGame::of(const PuzzleKey& puzzle, const PlayGame& game) {
    SavedGame save;
    save.puzzle = puzzle;
    save.cells = game.cells();
    save.history = game.history();
    save.stepsDone = game.stepsDone();
    save.solved = game.solved();
    save.ruledOut = game.ruledOutMasks();
    return save;
}

}  // namespace rastrix::ui

/*
 * Composes the German texts of the status bar from the board and from the outcome of a solving
 * run. solvingOutcome tests its cases in order of precedence: a cancelled run, a list run, then
 * the single puzzle.
 */
#include "ui/status_text.hpp"

#include <QFileInfo>
#include <QStringList>

#include "board/kinds.hpp"

namespace rastrix::ui {

namespace {

QString kindTitle(Kind kind) {
    const std::string_view title = facts(kind).title;
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size()));
}

// A list run is the only one that writes a solution file or fails to, or takes more than the
// board on hand.
bool wasListRun(const AutosolveOutcome& outcome) {
    // A list holding a single puzzle is recognised by the first two flags alone.
    return outcome.solutionFileWritten || outcome.fileError || outcome.puzzles > 1;
}

}  // namespace

QString statusLine(const QStringList& segments) { return segments.join(QStringLiteral(" – ")); }

QString puzzleStatus(const Board& board, const QString& source) {
    return statusLine({kindTitle(board.kind()),
                       board.Diagonale ? QStringLiteral("Diagonale an") : QStringLiteral("Diagonale aus"), source});
}

QString solvingOutcome(const AutosolveOutcome& outcome, int emptyCells, const QString& listFile) {
    if (outcome.cancelled) return QStringLiteral("abgebrochen");
    if (wasListRun(outcome)) {
        // With 10 puzzles and 3 unsolved this reads "7 von 10 Rätseln gelöst".
        QString text = QStringLiteral("%1 von %2 Rätseln gelöst").arg(outcome.puzzles - outcome.unsolved).arg(outcome.puzzles);
        // The extension is kept: liste.txt gives liste.txt.lsg.
        if (outcome.solutionFileWritten) text += QStringLiteral(", Lösungen in %1.lsg").arg(fileNameOf(listFile));
        return text;
    }
    if (outcome.partlyRead) return QStringLiteral("nicht gelöst, Datei nur teilweise gelesen");
    if (outcome.unsolved == 0) return QStringLiteral("gelöst");
    if (emptyCells == 1) return QStringLiteral("nicht gelöst, 1 Feld offen");
    return QStringLiteral("nicht gelöst, %1 Felder offen").arg(emptyCells);
}

QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace rastrix::ui

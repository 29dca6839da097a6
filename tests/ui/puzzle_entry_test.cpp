// "Rätsel eingeben": givens typed in by keys, checked for exactly one completion before the game
// starts; refused with "keine Lösung" or "mehrere Lösungen" otherwise.

#include <QSignalSpy>
#include <QtTest>

#include "board/value_chars.hpp"
#include "play_fixture.hpp"
#include "ui/play/entry/puzzle_entry_window.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// A qqwing "simple" puzzle.
const QString kSimple = QStringLiteral("..1.9...5...58734.......87..13..5..6..914.....573...9................967.3....5.4");

// Types a puzzle line cell by cell, row by row, starting at the top left cell: a value
// character, or "." (which clears) for an open cell; the selection moves on with the arrow keys.
void typeLine(ui::PuzzleEntryWindow& window, const QString& line, int edge) {
    // The wrap-round of the arrow keys carries the whole line, so typing has to start in the top
    // left cell; from any other cell every character would land shifted.
    window.selectCell(0, 0);
    QWidget* board = window.findChild<ui::BoardView*>();
    for (int i = 0; i < line.size(); ++i) {
        QTest::keyClicks(board, QString(line[i]));
        QTest::keyClick(board, Qt::Key_Right);  // from the last column round to the first
        // Down comes after Right has already gone round to the first column, so it lands at the
        // start of the next row. With edge 9 this first happens at i = 8, where (8 + 1) % 9 is 0.
        if ((i + 1) % edge == 0) QTest::keyClick(board, Qt::Key_Down);
    }
}

// Gives the line in the form that givens() uses: values count from zero, so '7' becomes 6, and a
// character without a value, such as the "." of an open cell, becomes -1.
std::vector<int> valuesOf(Kind kind, const QString& line) {
    std::vector<int> values;
    for (QChar c : line) values.push_back(charValue(kind, static_cast<char>(c.unicode())).value_or(-1));
    return values;
}

}  // namespace

class PuzzleEntryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UserDataFolder> userData_;

private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so no two of
    // them share a user data folder object.
    void init() { userData_ = std::make_unique<UserDataFolder>(); }
    void cleanup() { userData_.reset(); }

    void aTypedPuzzleWithOneCompletionIsAccepted() {
        ui::PuzzleEntryWindow window;
        window.show();
        // The spy has to be connected before the check starts, since it records only signals
        // emitted after its construction.
        QSignalSpy accepted(&window, &ui::PuzzleEntryWindow::puzzleAccepted);
        typeLine(window, kSimple, 9);
        // Comparing the givens before the check keeps a typing error apart from a wrong verdict.
        QCOMPARE(window.givens(), valuesOf(Kind::Sudoku, kSimple));
        window.checkAndAccept();
        QVERIFY(window.waitForCount(20000));
        QCOMPARE(accepted.count(), 1);
        const Board b = accepted.at(0).at(0).value<Board>();
        // The givens are read back from the board carried by the signal, so this covers what a
        // receiver gets and not just what the window holds.
        QCOMPARE(ui::PuzzleKey::of(b).givens, valuesOf(Kind::Sudoku, kSimple));
        QVERIFY(!window.isVisible());
    }

    void puzzlesWithoutExactlyOneCompletionAreRefused_data() {
        // An index into kKinds, not a kind itself: the rows with 0 build their lines for Sudoku,
        // the one with 1 for Tetradoku.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("diagonal");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("status");
        const QString none = QStringLiteral("Nicht angenommen: keine Lösung.");
        const QString several = QStringLiteral("Nicht angenommen: mehrere Lösungen.");
        const QString clash = QStringLiteral("Nicht angenommen: keine Lösung – ein Wert steht zweimal in einer Einheit.");
        QTest::newRow("empty 9 x 9") << 0 << false << emptyLine(Kind::Sudoku) << several;
        // Row 1 holds 1 … 8 and the 9 stands in column 9 below: no value is left for the last cell.
        QTest::newRow("dead cell") << 0 << false << lineWith(Kind::Sudoku, {{0, 0, '1'}, {1, 0, '2'}, {2, 0, '3'}, {3, 0, '4'},
                                                                        {4, 0, '5'}, {5, 0, '6'}, {6, 0, '7'}, {7, 0, '8'},
                                                                        {8, 4, '9'}})
                                   << none;
        // Each entry is column, row and character, both counted from 0: here the first and the
        // last cell of the top row.
        QTest::newRow("clash in a row") << 0 << false << lineWith(Kind::Sudoku, {{0, 0, '5'}, {8, 0, '5'}}) << clash;
        // The two corners share no row, column or block, so only the diagonal rule makes them
        // clash; the next row types the same cells without it.
        QTest::newRow("clash on a diagonal") << 0 << true << lineWith(Kind::Sudoku, {{0, 0, '5'}, {8, 8, '5'}}) << clash;
        QTest::newRow("same cells, no rule") << 0 << false << lineWith(Kind::Sudoku, {{0, 0, '5'}, {8, 8, '5'}}) << several;
        // Typed in lower case on purpose: the test compares the givens with the upper-case line,
        // so small letters must count as the same values.
        QTest::newRow("letters on 16 x 16") << 1 << false << lineWith(Kind::Tetradoku, {{0, 0, 'a'}, {1, 0, 'f'}}) << several;
    }
    void puzzlesWithoutExactlyOneCompletionAreRefused() {
        QFETCH(int, kind);
        QFETCH(bool, diagonal);
        QFETCH(QString, line);
        QFETCH(QString, status);
        const Kind k = at(kKinds, kind).kind;
        ui::PuzzleEntryWindow window;
        window.show();
        window.startEmpty(k, diagonal);
        QSignalSpy accepted(&window, &ui::PuzzleEntryWindow::puzzleAccepted);
        // The lines mark open cells with "|", while typeLine needs "." to clear a cell. The
        // replacement works on a copy because line itself is still needed for the comparison
        // below.
        typeLine(window, QString(line).replace(QLatin1Char('|'), QLatin1Char('.')), facts(k).edge);
        QCOMPARE(window.givens(), valuesOf(k, line.toUpper()));
        window.checkAndAccept();
        QVERIFY(window.waitForCount(20000));
        QCOMPARE(window.statusText(), status);
        QCOMPARE(accepted.count(), 0);
        // A refusal leaves the window open with its status text, whereas acceptance hides it.
        QVERIFY(window.isVisible());
    }

    void keysClearAndMoveAndIgnoreWhatIsNoValue() {
        ui::PuzzleEntryWindow window;
        window.show();
        window.selectCell(8, 8);
        QWidget* board = window.findChild<ui::BoardView*>();
        QTest::keyClicks(board, QStringLiteral("0x!"));  // no value of 9 x 9
        // Cell 80 is the bottom right one of 9 x 9: row 8 * 9 + column 8.
        QCOMPARE(window.givens()[80], -1);
        QTest::keyClicks(board, QStringLiteral("7"));
        QCOMPARE(window.givens()[80], 6);
        QTest::keyClick(board, Qt::Key_Right);  // wraps round to column 1
        // The pair is column first, then row: the selection left column 8 for column 0 and stayed
        // in row 8.
        QCOMPARE(window.selected(), std::optional(std::pair(0, 8)));
        // Left has to wrap back to the last column, otherwise Delete would clear another cell and
        // the 6 would remain in cell 80.
        QTest::keyClick(board, Qt::Key_Left);
        QTest::keyClick(board, Qt::Key_Delete);
        QCOMPARE(window.givens()[80], -1);
    }

    void theMainWindowPlaysTheAcceptedPuzzle() {
        Window w;
        w.form.show();
        w.form.MenuSpielenEingeben->trigger();
        ui::PuzzleEntryWindow* entry = w.form.puzzleEntryWindow();
        QVERIFY(entry && entry->isVisible());
        typeLine(*entry, kSimple, 9);
        entry->checkAndAccept();
        QVERIFY(entry->waitForCount(20000));
        // There is no further waiting here: the main window must have opened the play window by
        // the time waitForCount returns.
        QVERIFY(w.form.playWindow() && w.form.playWindow()->isVisible());
        QCOMPARE(w.form.playWindow()->puzzle()->givens, valuesOf(Kind::Sudoku, kSimple));
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(PuzzleEntryTest)
#include "puzzle_entry_test.moc"

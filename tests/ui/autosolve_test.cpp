// "AutoSolver" in the window: the run goes to a worker thread, the window keeps only the
// cancel button usable until the run has ended, then shows the board, the debug list and the
// puzzle number, and reports a solution file that cannot be written.

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// Upper limit for one run. The QTRY macros go on as soon as their condition holds, so a generous
// value costs time only when a test fails.
constexpr int kRunTimeoutMs = 60000;

// Accepts a dot, comma, blank or no-break space as grouping sign, as in "Rechenzeit: 1.234 µs".
// The anchor at the start rejects a line with "Puzzle #1, " in front, which belongs to a single
// puzzle.
const QRegularExpression kListTimeLine(QStringLiteral("^Rechenzeit: [0-9][0-9.,\\x{a0}\\x{202f} ]* µs$"));

// Every row, column and block of a 9 x 9 solution line holds 1 .. 9, and the givens of the
// puzzle line stay in place.
bool solves(const QString& solution, const QString& puzzle) {
    // Guards the at() calls on the solution below; the puzzle line is not checked, so callers must
    // pass one of at least 81 characters.
    if (solution.size() != 81) return false;
    for (int i = 0; i < 81; ++i) {
        const QChar given = puzzle.at(i);
        // Any character other than 1 to 9 in the puzzle counts as an empty cell and puts no demand
        // on the solution.
        if (given >= QLatin1Char('1') && given <= QLatin1Char('9') && solution.at(i) != given) return false;
    }
    for (int unit = 0; unit < 9; ++unit) {
        QString row, column, block;
        for (int k = 0; k < 9; ++k) {
            row += solution.at(unit * 9 + k);
            column += solution.at(k * 9 + unit);
            // unit counts the blocks row by row and k the cells in a block. For unit 5 and k 7 the
            // row is 3 + 2 = 5 and the column 6 + 1 = 7, which is index 52.
            block += solution.at((unit / 3 * 3 + k / 3) * 9 + unit % 3 * 3 + k % 3);
        }
        for (QString* cells : {&row, &column, &block}) {
            // Once sorted, a single comparison finds missing digits, repeated ones and foreign
            // characters alike.
            std::sort(cells->begin(), cells->end());
            if (*cells != QStringLiteral("123456789")) return false;
        }
    }
    return true;
}

// A list long enough that a run is still going when the test acts on it.
QString writeLongList(const QTemporaryDir& dir, int copies) {
    // The example's first two lines are dropped because the new list gets a header of its own. At
    // least one puzzle must remain, or the modulo below divides by zero.
    const QStringList puzzles = fileLines(example("sudoku-list.txt")).mid(2);
    QStringList lines = {QStringLiteral("[Matrix=9x9]")};
    for (int i = 0; i < copies; ++i) lines.append(puzzles[i % puzzles.size()]);
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    return writeFile(path, lines) ? path : QString();
}

}  // namespace

// The tests start a run by clicking btn_Autosolve and then poll isBusy(), which lets the event
// loop deliver the end of the run. What is checked between the click and the first poll is the
// state during the run; results may be read only after the poll.
class AutosolveTest : public QObject {
    Q_OBJECT
private slots:
    void singlePuzzleRunsWhileOnlyCancelIsUsable() {
        Window w;
        w.open(example("sudoku.txt"));
        w.form.btn_Autosolve->click();

        // The end of the run is handled by the event loop, which has not run yet.
        QVERIFY(w.form.isBusy());
        for (QWidget* control : commandControls(w.form)) QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        for (QAction* item : w.form.MainMenu1->findChildren<QAction*>()) QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
        QVERIFY(!w.form.btn_Cancel->isHidden());
        QVERIFY(w.form.btn_Cancel->isEnabled());
        QVERIFY(!w.form.ProgressBar1->isHidden());

        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
        QVERIFY(!w.memo().join(QString()).contains(QLatin1Char(' ')));
        QVERIFY2(w.debug().back().startsWith(QStringLiteral("Puzzle #1, Rechenzeit: ")), qPrintable(w.debug().back()));
        QVERIFY(w.debug().back().endsWith(QStringLiteral(" µs")));

        for (QWidget* control : commandControls(w.form)) QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        // Memo1 is the exception among the widgets checked here: it stays disabled after the run.
        QVERIFY(!w.form.Memo1->isEnabled());
        QVERIFY(w.form.MenuDateiLaden->isEnabled());
        QVERIFY(w.form.MenuAbout->isEnabled());
        QVERIFY(w.form.MenuHelp->isEnabled());
        QVERIFY(w.form.btn_Cancel->isHidden());
        QVERIFY(w.form.ProgressBar1->isHidden());
        QVERIFY(w.errors.messages.isEmpty());
    }

    void listWithSavingWritesTheSolutions() {
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("list.txt"));
        // The solution file is created beside the list, so the run works on a copy in the
        // temporary folder and leaves the examples alone.
        QVERIFY(QFile::copy(example("sudoku-list.txt"), list));
        const QStringList lines = fileLines(list);

        Window w;
        w.open(list);
        w.form.ChB_SolveList->click();
        w.form.ChB_autoSave->click();
        w.form.RB_backtrack->click();
        w.form.btn_Autosolve->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);

        const QStringList solved = fileLines(list + QStringLiteral(".lsg"));
        QCOMPARE(solved.size(), lines.size());
        // The two leading lines come through unchanged, and the solution of line i stands in line
        // i of the new file.
        QCOMPARE(solved.mid(0, 2), lines.mid(0, 2));
        for (int i = 2; i < lines.size(); ++i) QVERIFY2(solves(solved[i], lines[i]), qPrintable(solved[i]));
        QCOMPARE(w.form.SpEd_PuzzleNr->value(), 6);
        QCOMPARE(w.memo(), view9(solved.back()));
        QVERIFY2(kListTimeLine.match(w.debug().back()).hasMatch(), qPrintable(w.debug().back()));
        QVERIFY(w.errors.messages.isEmpty());
    }

    // ChB_autoSave is left untouched here: the run still creates the .lsg file, but with exactly
    // the content of the list.
    void listWithoutSavingCopiesTheList() {
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("list.txt"));
        QVERIFY(QFile::copy(example("diagonal-list.txt"), list));

        Window w;
        w.open(list);
        w.form.ChB_SolveList->click();
        w.form.btn_Autosolve->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
        QCOMPARE(readAll(list + QStringLiteral(".lsg")), readAll(list));
        QCOMPARE(w.form.SpEd_PuzzleNr->value(), 3);
    }

    void unwritableSolutionFileShowsTheErrorBox() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("gone")));
        const QString list = dir.filePath(QStringLiteral("gone/list.txt"));
        QVERIFY(QFile::copy(example("sudoku-list.txt"), list));

        Window w;
        w.open(list);
        // The folder goes after the list has been opened, so loading succeeds and just the writing
        // fails. Taking away write permission instead would not stop a privileged user.
        QVERIFY(QDir(dir.filePath(QStringLiteral("gone"))).removeRecursively());
        w.form.ChB_SolveList->click();
        w.form.btn_Autosolve->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
        QCOMPARE(w.errors.messages.size(), 1);
        QVERIFY2(w.errors.messages[0].contains(QStringLiteral("list.txt.lsg")), qPrintable(w.errors.messages[0]));
        QVERIFY(w.form.btn_Autosolve->isEnabled());
    }

    void cancelledListWritesNoSolutionFile() {
        QTemporaryDir dir;
        const QString list = writeLongList(dir, 20000);
        QVERIFY(!list.isEmpty());

        Window w;
        w.open(list);
        w.form.ChB_SolveList->click();
        w.form.ChB_autoSave->click();
        w.form.btn_Autosolve->click();
        w.form.btn_Cancel->click();
        // The button goes dead at the first click, while the worker may still need time to notice
        // the request; the end is awaited separately.
        QVERIFY(!w.form.btn_Cancel->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);

        QCOMPARE(w.debug().back(), QStringLiteral("Abgebrochen, keine Lösungsdatei geschrieben."));
        QVERIFY(!QFile::exists(list + QStringLiteral(".lsg")));
        QVERIFY(w.form.SpEd_PuzzleNr->value() < 20000);
        QVERIFY(w.form.btn_Autosolve->isEnabled());
    }

    // Closing the window during a run cancels it; the window closes once the run has ended.
    void closingDuringARunWaitsForItsEnd() {
        QTemporaryDir dir;
        const QString list = writeLongList(dir, 20000);
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.open(list);
        w.form.ChB_SolveList->click();
        w.form.btn_Autosolve->click();

        // close() returns false because the window refuses the close event while the worker runs.
        QVERIFY(!w.form.close());
        QVERIFY(w.form.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
        // Polled on its own, since the window may vanish a little after isBusy() has turned false.
        QTRY_VERIFY(!w.form.isVisible());
        QCOMPARE(w.debug().back(), QStringLiteral("Abgebrochen, keine Lösungsdatei geschrieben."));
        QVERIFY(!QFile::exists(list + QStringLiteral(".lsg")));
    }

    // While a list runs, the window handles events and its bar follows the run.
    void progressOfAListIsShown() {
        QTemporaryDir dir;
        const int count = 20000;
        const QString list = writeLongList(dir, count);
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.open(list);
        w.form.ChB_SolveList->click();
        w.form.btn_Autosolve->click();

        // The second condition ends the wait on a machine that finishes the list before the bar
        // was seen with its new maximum. The checks on the bar are then skipped instead of
        // failing.
        QTRY_VERIFY_WITH_TIMEOUT(w.form.ProgressBar1->maximum() == count || !w.form.isBusy(), kRunTimeoutMs);
        if (w.form.isBusy()) {
            QCOMPARE(w.form.ProgressBar1->maximum(), count);
            QVERIFY(w.form.ProgressBar1->value() >= 0 && w.form.ProgressBar1->value() <= count);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
        QCOMPARE(w.form.SpEd_PuzzleNr->value(), count);
        QVERIFY(QFile::exists(list + QStringLiteral(".lsg")));
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(AutosolveTest)
#include "autosolve_test.moc"

// The main window's commands: opening files and choosing puzzles, technique steps and the
// views, saving, the debug list, the error box, the shortcuts and the memo's protection.

#include <QTemporaryDir>
#include <QtTest>

#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// The listing of candidates opens and closes with this line of 35 dashes, so the tests compare its
// first and last entries with it.
const QString kSeparator35 = QString(35, QLatin1Char('-'));

// In a view of a 9 x 9 puzzle the separators are made of "-", "x" and "|", so each blank counted
// is an empty cell. A lower count after a step means that the step filled cells.
int blanks(const QStringList& view) {
    int n = 0;
    for (const QString& row : view) n += static_cast<int>(row.count(QLatin1Char(' ')));
    return n;
}

}  // namespace

// Each test builds its own Window, so no open puzzle carries over to the next. The pattern is the
// same throughout: queue an answer for the file dialog, trigger the menu action or click the
// button, then read the outcome from the memo, the debug list, the recorded dialogs or the
// recorded errors. The answer has to be queued first, because the dialog is asked while the action
// is being triggered. Commands that work in the background need waitUntilIdle before their outcome
// is read; Window::open does that itself.
class WindowCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void openingAListShowsPuzzleOneAndItsCount() {
        Window w;
        // Two lines precede the puzzles in this file, so puzzle n is at index n + 1: list[2] is
        // puzzle 1 and list[4] is puzzle 3.
        const QStringList list = fileLines(example("sudoku-list.txt"));
        w.open(example("sudoku-list.txt"));
        QCOMPARE(w.chooser.asked, QStringList{QStringLiteral("open")});
        QCOMPARE(w.form.L_CntPuzzles->text(), QStringLiteral("6"));
        QCOMPARE(w.form.SpEd_PuzzleNr->maximum(), 6);
        QCOMPARE(w.form.SpEd_PuzzleNr->value(), 1);
        QCOMPARE(w.memo(), view9(list[2]));

        // The user steps the number up twice: puzzles 2 and 3 are loaded in turn.
        w.form.SpEd_PuzzleNr->setFocus();
        QTest::keyClick(w.form.SpEd_PuzzleNr, Qt::Key_Up);
        QCOMPARE(w.memo(), view9(list[3]));
        QTest::keyClick(w.form.SpEd_PuzzleNr, Qt::Key_Up);
        QCOMPARE(w.form.SpEd_PuzzleNr->value(), 3);
        QCOMPARE(w.memo(), view9(list[4]));
        QVERIFY(w.debug().isEmpty());
        QVERIFY(w.errors.messages.isEmpty());
    }

    // A number set by the program (here: the range narrowed below the shown value) does not
    // load a puzzle; only the user's changes do.
    void numberSetByTheProgramLoadsNothing() {
        QTemporaryDir dir;
        const QStringList puzzles = fileLines(example("sudoku-list.txt")).mid(2);
        const QString three = dir.filePath(QStringLiteral("three.txt"));
        const QString damaged = dir.filePath(QStringLiteral("damaged.txt"));
        QVERIFY(writeFile(three, {QStringLiteral("[Matrix=9x9]"), puzzles[0], puzzles[1], puzzles[2]}));
        // A 9 x 9 puzzle needs 81 characters. The first line is cut to 80 and is refused, while
        // the second stays whole, so the list still counts two puzzles.
        QVERIFY(writeFile(damaged, {QStringLiteral("[Matrix=9x9]"), puzzles[0].left(80), puzzles[1]}));

        Window w;
        w.open(three);
        // Called from the test, setValue loads puzzle 3 just as a step by the user would. It
        // leaves the number at 3, above the range of the next list.
        w.form.SpEd_PuzzleNr->setValue(3);
        QCOMPARE(w.memo(), view9(puzzles[2]));

        // The new maximum of 2 pulls the shown number from 3 down to 2. If that change loaded a
        // puzzle, the memo would show the intact puzzle 2; instead it stays empty after puzzle 1
        // was refused, and the debug list holds that one message.
        w.open(damaged);
        QCOMPARE(w.form.SpEd_PuzzleNr->maximum(), 2);
        QCOMPARE(w.form.SpEd_PuzzleNr->value(), 2);
        QCOMPARE(w.memo(), emptyView9());
        QCOMPARE(w.debug(), QStringList{QStringLiteral("LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1")});
    }

    void techniqueStepsShowOnlyAfterShowArray() {
        Window w;
        w.open(example("sudoku.txt"));
        const QStringList opened = w.memo();
        // Behind its header line this file holds the board just as the memo shows it, separators
        // included.
        QCOMPARE(opened, fileLines(example("sudoku.txt")).mid(1));

        w.form.btn_Block->click();
        w.form.btn_RowCol->click();
        w.form.btn_Twin->click();
        // The technique buttons change the board of the session but do not redraw the memo, which
        // therefore still equals the opened text.
        QCOMPARE(w.memo(), opened);

        w.form.btn_ShowArray->click();
        QVERIFY(blanks(w.memo()) < blanks(opened));
        // Nine rows and the two separators between the bands make 11 lines.
        QCOMPARE(w.memo().size(), 11);
    }

    void cancelledOpenStillRedrawsTheView() {
        Window w;
        w.open(example("sudoku.txt"));
        const QStringList opened = w.memo();
        w.form.btn_RowCol->click();
        // An answer of nullopt plays the user who cancels the dialog.
        w.chooser.answer(std::nullopt);
        w.form.MenuDateiLaden->trigger();
        // The row and column step had filled cells without showing them. That they appear now
        // proves the redraw, and it happens within trigger, as nothing is waited for here.
        QVERIFY(blanks(w.memo()) < blanks(opened));
        QVERIFY(w.errors.messages.isEmpty());
    }

    void candidatesAreListedAndTheViewRedrawn() {
        Window w;
        w.open(example("tetradoku.txt"));
        w.form.btn_RowCol->click();
        w.form.btn_ShowCand->click();
        const QStringList debug = w.debug();
        // QStringList::value gives an empty string beyond the end, so a listing that is too short
        // fails the comparison instead of reading out of range.
        QCOMPARE(debug.value(0), kSeparator35);
        QCOMPARE(debug.value(1), QStringLiteral("Mögliche Kandidaten für die Felder:"));
        QVERIFY(debug.contains(QStringLiteral("Mögliche Kandidaten für die Spalten:")));
        QVERIFY(debug.contains(QStringLiteral("Mögliche Kandidaten für die Blöcke:")));
        QCOMPARE(debug.back(), kSeparator35);
        QCOMPARE(w.memo().size(), 19);
        // The expected view comes from the session and not from the file, because the row and
        // column step has changed the board since it was opened.
        QCOMPARE(w.memo(), [&] {
            QStringList view;
            for (const auto& line : w.form.session().boardText) view.append(QString::fromStdString(line));
            return view;
        }());

        // A second listing is appended behind the first.
        w.form.btn_ShowCand->click();
        QCOMPARE(w.debug().size(), 2 * debug.size());
    }

    void clearingTheDebugListEmptiesIt() {
        Window w;
        w.form.btn_ShowCand->click();
        const int listing = w.form.ListBox1->count();
        QVERIFY(listing > 0);
        w.form.btn_clrDebuglist->click();
        QCOMPARE(w.form.ListBox1->count(), 0);
        // Clearing a list that is already empty is allowed and leaves it empty.
        w.form.btn_clrDebuglist->click();
        QCOMPARE(w.form.ListBox1->count(), 0);
        // Lines added after a clear show from the first line on.
        w.form.btn_ShowCand->click();
        QCOMPARE(w.form.ListBox1->count(), listing);
        QCOMPARE(w.debug().value(1), QStringLiteral("Mögliche Kandidaten für die Felder:"));
    }

    void savedPuzzleReadsBack() {
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("saved.txt"));
        Window w;
        w.open(example("tetradoku.txt"));
        w.chooser.answer(saved);
        w.form.MenuDateiSpeichern->trigger();
        QCOMPARE(w.chooser.asked, (QStringList{QStringLiteral("open"), QStringLiteral("save")}));
        // Compared as raw bytes, so the header, the separators and the line ends must match as
        // well.
        QCOMPARE(readAll(saved), readAll(example("tetradoku.txt")));

        // Another puzzle is opened in between; otherwise the memo could still show the tetradoku
        // from before and the check below would prove nothing.
        w.open(example("sudoku.txt"));
        w.open(saved);
        QCOMPARE(w.memo(), fileLines(example("tetradoku.txt")).mid(1));
        QCOMPARE(w.form.L_CntPuzzles->text(), QStringLiteral("1"));
        QVERIFY(w.errors.messages.isEmpty());
    }

    void cancelledSaveWritesNothing() {
        QTemporaryDir dir;
        Window w;
        w.chooser.answer(std::nullopt);
        w.form.MenuDateiSpeichern->trigger();
        QCOMPARE(w.chooser.asked, QStringList{QStringLiteral("save")});
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(w.errors.messages.isEmpty());
    }

    // The file dialogs start in the folder of the file on hand, else in the folder a dialog was
    // last used in, else in the home folder.
    void dialogsStartWhereTheUserWorks() {
        QTemporaryDir saves;
        QTemporaryDir foreign;
        const QString examples = QFileInfo(example("sudoku.txt")).absolutePath();
        const QString home = QDir::homePath();
        // The folders must differ, or the comparisons below could not tell which rule chose the
        // start folder.
        QVERIFY(examples != home && saves.path() != home);
        Window w;
        // Triggers a command whose dialog is cancelled: the chooser still records the folder it
        // was offered, but no file is opened or saved.
        const auto cancelled = [&w](QAction* command) {
            w.chooser.answer(std::nullopt);
            command->trigger();
        };

        cancelled(w.form.MenuDateiLaden);
        w.open(example("sudoku.txt"));
        w.chooser.answer(saves.filePath(QStringLiteral("kopie.txt")));
        w.form.MenuDateiSpeichern->trigger();
        cancelled(w.form.MenuDateiLaden);
        // The first two dialogs have neither a file nor a used folder and start at home. The last
        // one starts in the examples folder although the copy went to another: saving does not
        // make the copy the file on hand.
        QCOMPARE(w.chooser.folders, (QStringList{home, home, examples, examples}));

        // A created puzzle comes from no file: the folder last used.
        w.form.setNextGeneratorSeed(1);
        w.form.MenuExtrasNewSudoku->trigger();
        // The puzzle is created in the background; the next command has to wait for it.
        QVERIFY(w.waitUntilIdle());
        cancelled(w.form.MenuDateiSpeichern);
        QCOMPARE(w.chooser.folders.back(), saves.path());

        // Nor does a puzzle after a file that was not recognised.
        w.open(example("sudoku.txt"));
        const QString unknown = foreign.filePath(QStringLiteral("unbekannt"));
        QVERIFY(writeFile(unknown, {QStringLiteral("kein Rätsel")}));
        w.open(unknown);
        cancelled(w.form.MenuDateiLaden);
        // The unrecognised file leaves no file on hand, yet its folder now counts as the one last
        // used.
        QCOMPARE(w.chooser.folders.back(), foreign.path());

        // A folder that is gone is passed over.
        QVERIFY(foreign.remove());
        cancelled(w.form.MenuDateiSpeichern);
        QCOMPARE(w.chooser.folders.back(), home);
        QVERIFY(w.chooser.allAnswered());
    }

    void failedFileAccessShowsTheErrorBox_data() {
        QTest::addColumn<bool>("saving");
        QTest::newRow("open a missing file") << false;
        QTest::newRow("save into a missing folder") << true;
    }

    void failedFileAccessShowsTheErrorBox() {
        QFETCH(bool, saving);
        QTemporaryDir dir;
        // The folder "nowhere" is never created, so reading and writing both fail at this path.
        const QString missing = dir.filePath(QStringLiteral("nowhere/puzzle.txt"));
        Window w;
        w.open(example("sudoku.txt"));
        // This step fills cells without redrawing the memo. Were the view redrawn after the
        // failure, as it is after a cancelled open, the comparison with the text kept here would
        // fail.
        w.form.btn_RowCol->click();
        const QStringList shown = w.memo();

        w.chooser.answer(missing);
        (saving ? w.form.MenuDateiSpeichern : w.form.MenuDateiLaden)->trigger();
        QVERIFY(w.waitUntilIdle());
        QCOMPARE(w.errors.messages.size(), 1);
        QVERIFY2(w.errors.messages[0].contains(missing), qPrintable(w.errors.messages[0]));
        QCOMPARE(w.memo(), shown);
        QVERIFY(w.debug().isEmpty());
        // The session keeps the file that was open before, whether opening or saving failed.
        QCOMPARE(QString::fromStdString(w.form.session().fileName), example("sudoku.txt"));
    }

    void shortcutsOpenTheDialogs() {
        Window w;
        w.form.show();
        // Qt delivers a window's shortcuts while that window is active, so it is shown and
        // activated before the keys are sent.
        QApplication::setActiveWindow(&w.form);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QTest::keyClick(&w.form, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(&w.form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.chooser.asked, (QStringList{QStringLiteral("open"), QStringLiteral("save")}));
    }

    // The empty item does nothing; "&Hilfe" shows the manual and leaves the session alone.
    void emptyItemDoesNothingAndHelpLeavesTheSessionAlone() {
        Window w;
        w.form.MenuItem4->trigger();
        w.form.MenuHelp->trigger();
        QVERIFY(w.chooser.asked.isEmpty());
        QVERIFY(w.debug().isEmpty());
        QCOMPARE(w.memo(), emptyView9());
        QVERIFY(!w.about.isVisible());
    }

    void memoIsNeverEditable() {
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.form.ChB_SaveProtection->click();
        // The check box enables the memo, but the memo stays read-only: the digits and the Delete
        // key sent below must leave the empty board as it is.
        QVERIFY(w.form.Memo1->isEnabled());
        w.form.Memo1->setFocus();
        QTest::keyClicks(w.form.Memo1, QStringLiteral("123"));
        QTest::keyClick(w.form.Memo1, Qt::Key_Delete);
        QCOMPARE(w.memo(), emptyView9());
        w.form.ChB_SaveProtection->click();
        QVERIFY(!w.form.Memo1->isEnabled());
    }
};

}  // namespace rastrix::test

// This static object enters the class in the registry before main runs, under the name that is
// passed on the command line. The registry's emplace keeps the first entry, so a second class of
// the same name would not be run.
RASTRIX_UI_TEST(WindowCommandsTest)
#include "window_commands_test.moc"

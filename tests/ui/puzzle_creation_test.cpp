// The "&Extras" menu creates a puzzle on a worker thread like "AutoSolver": only "Abbrechen"
// stays usable, the debug list shows the generator's lines while it runs, and the window then
// shows the new puzzle, or after a cancel the board as it was.

#include <QRegularExpression>
#include <QtTest>

#include "board/grid_check.hpp"
#include "app/session.hpp"
#include "generator/puzzle_generator.hpp"
#include "solver/logic_loop.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

constexpr int kRunTimeoutMs = 60000;
constexpr int kNoticeLines = 6;
const QString kCancelled = QStringLiteral("Erstellen abgebrochen.");

// A 25 x 25 run: a few hundred milliseconds in an optimised build (bench/generator.sh), seconds
// under the sanitizers, while the test acts within milliseconds of the notice showing.
constexpr std::uint64_t kSlowPentadokuSeed = 19;

QStringList toQStrings(const DebugList& lines) {
    QStringList list;
    for (const auto& line : lines) list.append(QString::fromStdString(line));
    return list;
}

// The time lines of the solving command with their times blanked, so that two runs compare.
QStringList withoutTimes(QStringList lines) {
    static const QRegularExpression time(QStringLiteral("^(Puzzle #[0-9]+, Rechenzeit: ).* µs$"));
    for (QString& line : lines) line.replace(time, QStringLiteral("\\1… µs"));
    return lines;
}

bool everyCommandIsDisabled(const ui::TForm1& form) {
    for (QWidget* control : commandControls(form))
        if (control->isEnabled()) return false;
    for (QAction* item : form.MainMenu1->findChildren<QAction*>())
        if (item->isEnabled()) return false;
    return form.btn_Cancel->isVisibleTo(&form) && form.btn_Cancel->isEnabled() && form.ProgressBar1->isVisibleTo(&form);
}

// Starts a 25 x 25 run that is still searching for its template when the test acts on it,
// and waits until the window shows the notice that the worker handed over.
bool startSlowRunAndWaitForTheNotice(Window& w) {
    const qsizetype before = w.debug().size();
    w.form.setNextGeneratorSeed(kSlowPentadokuSeed);
    w.form.MenuExtrasNewPentadoku->trigger();
    if (!w.form.isBusy()) return false;
    const bool shown = QTest::qWaitFor([&] { return w.debug().size() >= before + kNoticeLines; }, kRunTimeoutMs);
    return shown && w.form.isBusy() && w.debug()[before].startsWith(QStringLiteral("Hinweis: Das Erstellen von Sudokus"));
}

}  // namespace

class PuzzleCreationTest : public QObject {
    Q_OBJECT
private slots:
    // The window's run gives what the generator gives on its own for the same seed and options,
    // and the debug list shows every line once, in order.
    void sudokuFromTheMenuIsTheGeneratorsPuzzle() {
        const std::uint64_t seed = 3;
        Window w;
        w.open(example("sudoku.txt"));
        w.form.RB_backtrack->click();
        w.form.setNextGeneratorSeed(seed);
        w.form.MenuExtrasNewSudoku->trigger();

        // The end of the run is handled by the event loop, which has not run yet.
        QVERIFY(w.form.isBusy());
        QVERIFY(everyCommandIsDisabled(w.form));
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);

        Session expected;
        QVERIFY(!expected.openFile(QFile::encodeName(example("sudoku.txt")).toStdString()));
        expected.solveOptions.method = SolveMethod::Search;
        const GeneratorResult result = PuzzleGenerator(expected, Kind::Sudoku, nullptr, seed);
        QVERIFY(!result.cancelled);

        const Session& session = w.form.session();
        QCOMPARE(session.board.kind(), Kind::Sudoku);
        QCOMPARE(session.boardText, expected.boardText);
        QCOMPARE(w.memo(), toQStrings(session.boardText));
        QCOMPARE(w.debug(), toQStrings(session.debugLines));
        QCOMPARE(withoutTimes(w.debug()), withoutTimes(toQStrings(expected.debugLines)));
        const QStringList stages = {QStringLiteral("Vorlage erstellt"), QStringLiteral("Vorlage variiert"),
                                    QStringLiteral("Vorlage zufällig reduziert"), QStringLiteral("Rätsel erstellt")};
        QVERIFY(w.debug().size() > stages.size());
        QCOMPARE(w.debug().mid(w.debug().size() - stages.size()), stages);

        Board solved = session.board;
        QVERIFY(solved.KV > 0);
        FastAutoSolveSilent(solved);
        QVERIFY(isSolvedGrid(solved));

        // The options are the user's again, and every command is back.
        QVERIFY(w.form.RB_backtrack->isChecked());
        QCOMPARE(session.solveOptions.method, SolveMethod::Search);
        for (QWidget* control : commandControls(w.form)) QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        for (QAction* item : w.form.MenuItem3->actions()) QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        QVERIFY(w.form.MenuDateiLaden->isEnabled());
        QVERIFY(w.form.MenuHelp->isEnabled());
        QVERIFY(w.form.btn_Cancel->isHidden());
        QVERIFY(w.form.ProgressBar1->isHidden());
        QVERIFY(w.errors.messages.isEmpty());
    }

    // Without a seed given, each run draws its own: two runs in a row make different puzzles.
    void seedIsUsedForOneRunOnly() {
        Window w;
        w.form.setNextGeneratorSeed(5);
        w.form.MenuExtrasNewSudoku->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
        const QStringList seeded = w.memo();

        w.form.setNextGeneratorSeed(5);
        w.form.MenuExtrasNewSudoku->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
        QCOMPARE(w.memo(), seeded);

        w.form.MenuExtrasNewSudoku->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
        QVERIFY(w.memo() != seeded);
    }

    void cancelLeavesTheBoardAsItWas() {
        Window w;
        w.open(example("tetradoku.txt"));
        const QStringList memoBefore = w.memo();
        const Board boardBefore = w.form.session().board;
        const QString statusBefore = w.form.L_Status->text();
        QCOMPARE(statusBefore, QStringLiteral("Tetradoku – Diagonale aus – tetradoku.txt"));

        QVERIFY(startSlowRunAndWaitForTheNotice(w));
        QVERIFY(everyCommandIsDisabled(w.form));
        w.form.btn_Cancel->click();
        QVERIFY(!w.form.btn_Cancel->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);

        QCOMPARE(w.debug().back(), kCancelled);
        QCOMPARE(w.debug(), toQStrings(w.form.session().debugLines));
        QCOMPARE(w.memo(), memoBefore);
        QCOMPARE(w.form.L_Status->text(), statusBefore);
        QCOMPARE(w.form.session().board.kind(), Kind::Tetradoku);
        QCOMPARE(w.form.session().board.KV, boardBefore.KV);
        QVERIFY(w.form.RB_logic->isChecked());
        QCOMPARE(w.form.session().solveOptions.method, SolveMethod::Logic);
        QVERIFY(w.form.MenuExtrasNewPentadoku->isEnabled());
        QVERIFY(w.form.btn_Autosolve->isEnabled());
    }

    // Closing the window during a run cancels it; the window closes once the run has ended.
    void closingDuringARunWaitsForItsEnd() {
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QVERIFY(startSlowRunAndWaitForTheNotice(w));

        QVERIFY(!w.form.close());
        QVERIFY(w.form.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
        QTRY_VERIFY(!w.form.isVisible());
        QCOMPARE(w.debug().back(), kCancelled);
        QCOMPARE(w.memo(), emptyView9());
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(PuzzleCreationTest)
#include "puzzle_creation_test.moc"

// "&Laden" reads the file in the background: the window waits with "Abbrechen" in the status
// bar, and opens the lines once they are read.

#include <QtTest>

#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// The state a user can see or that later commands use.
void compareWindows(const Window& got, const Window& want) {
    QCOMPARE(got.memo(), want.memo());
    QCOMPARE(got.debug(), want.debug());
    QCOMPARE(got.form.L_CntPuzzles->text(), want.form.L_CntPuzzles->text());
    QCOMPARE(got.form.SpEd_PuzzleNr->value(), want.form.SpEd_PuzzleNr->value());
    QCOMPARE(got.form.SpEd_PuzzleNr->maximum(), want.form.SpEd_PuzzleNr->maximum());
    const Session& g = got.form.session();
    const Session& w = want.form.session();
    QCOMPARE(g.fileName, w.fileName);
    QVERIFY(g.fileLines == w.fileLines);
    QVERIFY(g.solutionLines == w.solutionLines);
    QCOMPARE(g.board.kind(), w.board.kind());
    QCOMPARE(g.board.Diagonale, w.board.Diagonale);
    QCOMPARE(g.board.KV, w.board.KV);
    QCOMPARE(g.lastOpened(), w.lastOpened());
    QVERIFY(got.errors.messages.isEmpty());
}

// A list with the diagonal rule, puzzle 2 chosen and a technique step not yet shown.
void prepare(Window& w) {
    w.open(example("diagonal-list.txt"));
    w.form.SpEd_PuzzleNr->setValue(2);
    w.form.btn_RowCol->click();
}

}  // namespace

class BackgroundOpenTest : public QObject {
    Q_OBJECT

private slots:
    void cancelledReadLeavesEverythingAsACancelledDialog() {
        Window dialogCancelled;
        prepare(dialogCancelled);
        dialogCancelled.chooser.answer(std::nullopt);
        dialogCancelled.form.MenuDateiLaden->trigger();
        QVERIFY(!dialogCancelled.form.isBusy());

        Window w;
        prepare(w);
        w.chooser.answer(example("pentadoku.txt"));
        w.form.MenuDateiLaden->trigger();
        QVERIFY(w.form.isBusy());
        QVERIFY(!w.form.btn_Cancel->isHidden() && w.form.btn_Cancel->isEnabled());
        QVERIFY(!w.form.MenuDateiLaden->isEnabled());
        w.form.btn_Cancel->click();
        QVERIFY(w.waitUntilIdle());

        compareWindows(w, dialogCancelled);
        QCOMPARE(w.form.L_Status->text(), dialogCancelled.form.L_Status->text() + QStringLiteral(" – Laden abgebrochen"));
        QVERIFY(w.form.MenuDateiLaden->isEnabled());
        QVERIFY(w.form.btn_Cancel->isHidden());

        // The note goes with the next command.
        w.form.btn_ShowArray->click();
        QCOMPARE(w.form.L_Status->text(), dialogCancelled.form.L_Status->text());
    }

    // The window opens what the session opens on its own, for each kind of file.
    void backgroundOpenGivesTheSessionsState_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("list") << QStringLiteral("mixed-list.txt");
        QTest::newRow("diagonal list") << QStringLiteral("diagonal-list.txt");
        QTest::newRow("single puzzle") << QStringLiteral("tetradoku.txt");
    }

    void backgroundOpenGivesTheSessionsState() {
        QFETCH(QString, file);
        Window w;
        w.open(example(qPrintable(file)));

        Session direct;
        QVERIFY(!direct.openFile(QFile::encodeName(example(qPrintable(file))).toStdString()));
        const Session& s = w.form.session();
        QVERIFY(s.fileLines == direct.fileLines);
        QVERIFY(s.solutionLines == direct.solutionLines);
        QCOMPARE(s.boardText, direct.boardText);
        QCOMPARE(s.debugLines, direct.debugLines);
        QCOMPARE(s.puzzleCount, direct.puzzleCount);
        QCOMPARE(s.puzzleNumber.value, direct.puzzleNumber.value);
        QCOMPARE(s.puzzleNumber.max, direct.puzzleNumber.max);
        QCOMPARE(s.board.Diagonale, direct.board.Diagonale);
        QCOMPARE(s.board.kind(), direct.board.kind());
        QCOMPARE(w.memo().join(QLatin1Char('\n')).toStdString(), [&] {
            std::string joined;
            for (const auto& line : direct.boardText) joined += (joined.empty() ? "" : "\n") + line;
            return joined;
        }());
        QVERIFY(w.form.L_Status->text().endsWith(QStringLiteral(" – ") + file));
        QVERIFY(w.errors.messages.isEmpty());
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(BackgroundOpenTest)
#include "background_open_test.moc"

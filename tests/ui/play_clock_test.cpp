// The board window's clock on a clock source the test moves: it counts only while the window is
// shown, not minimised, not paused and the puzzle unsolved; it stops for good at "Gelöst!" and
// starts from zero at "Zurücksetzen". "Pause" hides the board.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include "board/value_chars.hpp"
#include "play_fixture.hpp"
#include "ui_tests.hpp"

namespace rastrix::test {

namespace {

// Fills the pattern puzzle's three open cells: the last one solves it.
void solvePattern(Played& p) {
    p.type(0, 0, QStringLiteral("1"));
    p.type(1, 0, QStringLiteral("2"));
    p.type(2, 0, QStringLiteral("3"));
}

}  // namespace

class PlayClockTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UserDataFolder> userData_;

private slots:
    void init() {
        userData_ = std::make_unique<UserDataFolder>();
        QVERIFY(userData_->isValid());
    }
    void cleanup() { userData_.reset(); }

    void theClockRunsOnlyWhileTheWindowIsShownAndNotMinimised() {
        qint64 now = 0;
        ui::PlayWindow window(nullptr, ui::SaveFolder(), [&now] { return now; });
        window.start(boardOf(Kind::Sudoku, patternPuzzle()));
        now += 60'000;  // started, not yet shown
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.playedMs(), 0);
        now += 10'000;
        QCOMPARE(window.playedMs(), 10'000);
        QTRY_COMPARE(window.clockLabel->text(), QStringLiteral("Zeit: 0:10"));

        window.showMinimized();
        now += 30'000;
        QCOMPARE(window.playedMs(), 10'000);
        window.showNormal();
        now += 5'000;
        QCOMPARE(window.playedMs(), 15'000);

        window.close();
        now += 100'000;
        QCOMPARE(window.playedMs(), 15'000);
        window.show();
        now += 1'000;
        QCOMPARE(window.playedMs(), 16'000);
        QTRY_COMPARE(window.clockLabel->text(), QStringLiteral("Zeit: 0:16"));
    }

    void aSolvedBoardKeepsItsTimeAndTakesNoMoreChanges() {
        Played p(boardOf(Kind::Sudoku, patternPuzzle()), false);
        p.type(0, 0, QStringLiteral("1"));
        p.type(1, 0, QStringLiteral("2"));
        p.pass(131);
        p.type(2, 0, QStringLiteral("3"));
        QCOMPARE(p.status(), QStringLiteral("Gelöst! Zeit: 2:11, Tipps: 0"));
        QVERIFY(!p.window.clockRunning());
        QVERIFY(!p.window.btn_Undo->isEnabled());

        // An entry, a clear, a mark and undoing: none changes the board or the clock.
        p.pass(19);
        p.type(2, 0, QStringLiteral("5"));
        p.key(Qt::Key_Delete);
        p.window.ChB_Notes->setChecked(true);
        p.type(2, 0, QStringLiteral("7"));
        p.window.ChB_Notes->setChecked(false);
        QVERIFY(p.active);
        QTest::keyClick(&p.window, Qt::Key_Z, Qt::ControlModifier);
        p.window.undo();
        p.pass(60);
        QCOMPARE(p.entry(2, 0), 2);
        QCOMPARE(p.window.game().cell(2, 0).marks, Mask{0});
        QVERIFY(p.window.game().solved());
        QCOMPARE(p.window.playedMs(), 131'000);
        QCOMPARE(p.clock(), QStringLiteral("Zeit: 2:11"));
        p.window.btn_Check->click();
        QCOMPARE(p.status(), QStringLiteral("Gelöst! Zeit: 2:11, Tipps: 0"));
    }

    void resetStartsTheClockFromZero_data() {
        QTest::addColumn<bool>("solved");
        QTest::newRow("unsolved") << false;
        QTest::newRow("solved") << true;
    }
    void resetStartsTheClockFromZero() {
        QFETCH(bool, solved);
        Played p(boardOf(Kind::Sudoku, patternPuzzle()));
        p.pass(42);
        p.window.btn_Hint->click();
        if (solved) solvePattern(p);
        else p.type(0, 0, QStringLiteral("1"));
        QCOMPARE(p.window.game().solved(), solved);
        QCOMPARE(p.window.hintsUsed(), 1);
        p.pass(3);
        p.window.btn_Reset->click();
        QCOMPARE(p.window.playedMs(), 0);
        QCOMPARE(p.window.hintsUsed(), 0);
        QCOMPARE(p.entry(0, 0), -1);
        p.pass(5);
        QVERIFY(p.window.clockRunning());
        QTRY_COMPARE(p.clock(), QStringLiteral("Zeit: 0:05"));
        // The board takes entries again; undoing the reset of a solved board would solve it at
        // once, so that reset is no step to undo.
        QCOMPARE(p.window.game().canUndo(), !solved);
        p.type(2, 0, QStringLiteral("3"));
        QCOMPARE(p.entry(2, 0), 2);
        if (solved) {
            p.type(0, 0, QStringLiteral("1"));
            p.type(1, 0, QStringLiteral("2"));
            // Faster than the first solution at 0:42, which the statistics kept.
            QCOMPARE(p.status(), QStringLiteral("Gelöst! Zeit: 0:05, Tipps: 0 – neue Bestzeit!"));
        }
    }

    void pauseHidesTheBoardAndStopsTheClock_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("how");  // 0: the button, else the key
        for (Kind kind : {Kind::Sudoku, Kind::Tetradoku, Kind::Pentadoku}) {
            const QByteArray name = QByteArray::fromStdString(std::string(facts(kind).name));
            QTest::newRow(name + ", button") << int(kind) << 0;
            QTest::newRow(name + ", Pause key") << int(kind) << int(Qt::Key_Pause);
            QTest::newRow(name + ", F8") << int(kind) << int(Qt::Key_F8);
        }
    }
    void pauseHidesTheBoardAndStopsTheClock() {
        QFETCH(int, kind);
        QFETCH(int, how);
        Played p(boardOf(Kind(kind), emptyLine(Kind(kind))), false);
        QVERIFY(p.active);
        const auto pause = [&] {
            if (how == 0) p.window.btn_Pause->click();
            else QTest::keyClick(&p.window, Qt::Key(how));
        };
        p.window.select(3, 3);
        p.pass(7);
        pause();
        QVERIFY(p.window.paused());
        QVERIFY(!p.window.board->isVisible());
        QVERIFY(p.window.pauseLabel->isVisible());
        QCOMPARE(p.window.btn_Pause->text(), QStringLiteral("Weiter"));
        QVERIFY(!p.window.btn_Hint->isEnabled());
        // Typing a value while paused enters nothing; the pause key itself is no value either.
        QTest::keyClicks(&p.window, QString(QLatin1Char(valueChar(Kind(kind), 1))));
        QCOMPARE(p.entry(3, 3), -1);
        p.pass(100);
        QCOMPARE(p.window.playedMs(), 7'000);

        pause();
        QVERIFY(!p.window.paused());
        QVERIFY(p.window.board->isVisible());
        QCOMPARE(p.window.btn_Pause->text(), QStringLiteral("Pause"));
        QVERIFY(!p.window.game().canUndo());
        p.pass(2);
        QCOMPARE(p.window.playedMs(), 9'000);
        p.type(3, 3, QString(QLatin1Char(valueChar(Kind(kind), 1))));
        QCOMPARE(p.entry(3, 3), 1);
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(PlayClockTest)
#include "play_clock_test.moc"

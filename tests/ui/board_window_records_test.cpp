// What the board window keeps beyond the game: the statistics of the games started and solved
// (a best time named in the "Gelöst!" message, a revealed cell never a best time), the puzzle's
// name in the title, and the puzzle saved as the main window saves one.

#include <QFileInfo>
#include <QtTest>

#include "app/session.hpp"
#include "play_fixture.hpp"
#include "ui/play/entry/puzzle_entry_window.hpp"
#include "ui/play/statistics/game_statistics.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

ui::StatisticsRow onlyRow() {
    ui::GameStatistics statistics;
    if (!statistics.load() || statistics.rows().size() != 1) return {};
    return statistics.rows().front();
}

}  // namespace

class BoardWindowRecordsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UserDataFolder> userData_;

private slots:
    void init() { userData_ = std::make_unique<UserDataFolder>(); }
    void cleanup() { userData_.reset(); }

    void solvedGamesCountWithTheirTimeAndABestIsNamed() {
        // The first time of all is no news; a faster one is; one with a revealed cell never counts.
        const struct {
            int seconds;
            bool reveal;
            QString message;
        } games[] = {
            {75, false, QStringLiteral("Gelöst! Zeit: 1:15, Tipps: 0")},
            {30, false, QStringLiteral("Gelöst! Zeit: 0:30, Tipps: 0 – neue Bestzeit!")},
            {50, false, QStringLiteral("Gelöst! Zeit: 0:50, Tipps: 0")},
            {5, true, QStringLiteral("Gelöst! Zeit: 0:05, Tipps: 1")},
        };
        for (const auto& game : games) {
            Played p(boardOf(Kind::Sudoku, patternPuzzle()));
            QVERIFY(p.window.rating());
            p.window.startOver();
            p.pass(game.seconds);
            if (game.reveal) {
                p.window.select(0, 0);
                p.window.reveal();
            } else {
                p.type(0, 0, QStringLiteral("1"));
            }
            p.type(1, 0, QStringLiteral("2"));
            p.type(2, 0, QStringLiteral("3"));
            QCOMPARE(p.status(), game.message);
        }
        const ui::StatisticsRow row = onlyRow();
        QCOMPARE(row.kind, Kind::Sudoku);
        QCOMPARE(row.grade, ladder::Grade::Easy);
        QCOMPARE(row.started, 4);
        QCOMPARE(row.solved, 4);
        QCOMPARE(row.hintsUsed, 1);
        QCOMPARE(row.clearTimesMs, (std::vector<qint64>{75'000, 30'000, 50'000}));
        QCOMPARE(row.bestMs(), std::optional<qint64>(30'000));
        QCOMPARE(row.medianMs(), std::optional<qint64>(50'000));
    }

    void aRevealedCellIsKeptInTheSave() {
        {
            Played p(boardOf(Kind::Sudoku, patternPuzzle()));
            p.window.select(0, 0);
            p.window.reveal();
        }
        // Continued after a restart, the game solved now still used "Feld aufdecken".
        Played p(boardOf(Kind::Sudoku, patternPuzzle()));
        p.pass(3);
        p.type(1, 0, QStringLiteral("2"));
        p.type(2, 0, QStringLiteral("3"));
        QVERIFY(p.window.game().solved());
        QVERIFY(onlyRow().clearTimesMs.empty());
        QCOMPARE(onlyRow().solved, 1);
    }

    void theTitleNamesThePuzzle() {
        Window w;
        w.form.show();
        w.open(QStringLiteral(RASTRIX_EXAMPLES "/sudoku-list.txt"));
        w.form.MenuSpielenBrett->trigger();
        QCOMPARE(w.form.playWindow()->windowTitle(), QStringLiteral("Rätsel #1 – sudoku-list.txt – Spielbrett"));
        w.form.SpEd_PuzzleNr->setValue(2);
        QCOMPARE(w.form.playWindow()->windowTitle(), QStringLiteral("Rätsel #2 – sudoku-list.txt – Spielbrett"));
        w.open(QStringLiteral(RASTRIX_EXAMPLES "/sudoku.txt"));
        QCOMPARE(w.form.playWindow()->windowTitle(), QStringLiteral("sudoku.txt – Spielbrett"));

        w.form.MenuSpielenEingeben->trigger();
        ui::PuzzleEntryWindow* entry = w.form.puzzleEntryWindow();
        // The pattern puzzle typed in: three open cells, one completion.
        const QString line = patternPuzzle();
        for (int i = 0; i < line.size(); ++i)
            if (line[i] != QLatin1Char('|')) {
                entry->selectCell(i % 9, i / 9);
                QTest::keyClicks(entry->findChild<ui::BoardView*>(), QString(line[i]));
            }
        entry->checkAndAccept();
        QVERIFY(entry->waitForCount(20000));
        QCOMPARE(w.form.playWindow()->windowTitle(), QStringLiteral("Eigenes Rätsel – Spielbrett"));
    }

    void thePuzzleIsSavedAsTheMainWindowSavesIt() {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("eigenes.txt"));
        Played p(boardOf(Kind::Tetradoku, lineWith(Kind::Tetradoku, {{0, 0, 'A'}, {5, 3, '7'}}), true), false);
        p.type(1, 0, QStringLiteral("3"));  // an entry: not part of the puzzle
        p.window.askPuzzleFile = [&](QWidget*) { return std::optional<QString>(path); };
        p.window.savePuzzle();
        QCOMPARE(p.status(), QStringLiteral("Rätsel gespeichert: eigenes.txt"));

        Session session;
        session.board = boardOf(Kind::Tetradoku, lineWith(Kind::Tetradoku, {{0, 0, 'A'}, {5, 3, '7'}}), true);
        session.drawBoardText();
        const QString expected = dir.filePath(QStringLiteral("erwartet.txt"));
        QVERIFY(!session.save(QFile::encodeName(expected).toStdString()));
        QFile saved(path);
        QFile wanted(expected);
        QVERIFY(saved.open(QIODevice::ReadOnly) && wanted.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), wanted.readAll());

        // A folder that cannot be written: said in the status line, nothing else changes.
        p.window.askPuzzleFile = [&](QWidget*) { return std::optional<QString>(dir.filePath(QStringLiteral("fehlt/x.txt"))); };
        p.window.savePuzzle();
        QVERIFY2(p.status().startsWith(QStringLiteral("Rätsel nicht gespeichert: ")), qPrintable(p.status()));
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(BoardWindowRecordsTest)
#include "board_window_records_test.moc"

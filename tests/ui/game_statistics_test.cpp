// The player's statistics: what counts for the times and what does not, the file kept whole
// across runs, a damaged file set aside instead of overwritten, and the "Statistik" table.

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/play/statistics/game_statistics.hpp"
#include "ui/play/statistics/statistics_window.hpp"
#include "ui_tests.hpp"

namespace rastrix::test {

using ui::GameStatistics;
using ui::StatisticsRow;
using ladder::Grade;

// Drives GameStatistics through pairs of gameStarted and gameSolved and reads the result back
// three ways: from rows(), from a file loaded by a second object, and from the table of
// StatisticsWindow. Qt Test runs each private slot as a test; a slot ending in _data feeds its
// namesake, which runs once per row. The tests share no state, since each builds its own
// GameStatistics and, where a file matters, its own temporary folder. A game has to be started
// before it is solved, as the started and solved counts are kept apart.
class GameStatisticsTest : public QObject {
    Q_OBJECT

private slots:
    void revealedGamesCountAsSolvedButNeverForTheTimes() {
        // Neither load() nor save() is called here, so the path goes unused and the counts live in
        // memory only.
        GameStatistics s(QStringLiteral("/nonexistent/statistik.json"));
        s.gameStarted(Kind::Sudoku, Grade::Hard);
        // The arguments after the grade are the time in milliseconds, the hints used and whether
        // cells were revealed. True comes back only for a new best, which needs an earlier time to
        // beat.
        QVERIFY(!s.gameSolved(Kind::Sudoku, Grade::Hard, 300'000, 1, false));  // the first time: no news
        s.gameStarted(Kind::Sudoku, Grade::Hard);
        // 10 s would beat the 300 s before it, but the flag keeps it out of the times; the game
        // and its 4 hints still count.
        QVERIFY(!s.gameSolved(Kind::Sudoku, Grade::Hard, 10'000, 4, true));    // revealed: no best
        s.gameStarted(Kind::Sudoku, Grade::Hard);
        QVERIFY(!s.gameSolved(Kind::Sudoku, Grade::Hard, 400'000, 0, false));  // slower
        s.gameStarted(Kind::Sudoku, Grade::Hard);
        // Compared with 300 s and 400 s only. Had the revealed 10 s been kept, 200 s would be no
        // best.
        QVERIFY(s.gameSolved(Kind::Sudoku, Grade::Hard, 200'000, 0, false));   // faster: a best
        s.gameStarted(Kind::Pentadoku, Grade::Easy);

        const std::vector<StatisticsRow> rows = s.rows();
        QCOMPARE(rows.size(), std::size_t{2});
        const StatisticsRow& hard = rows[0];
        QCOMPARE(hard.kind, Kind::Sudoku);
        QCOMPARE(hard.started, 4);
        QCOMPARE(hard.solved, 4);
        // 1 + 4 + 0 + 0: the hints of the revealed game are included.
        QCOMPARE(hard.hintsUsed, 5);
        QCOMPARE(hard.bestMs(), std::optional<qint64>(200'000));
        // With the revealed 10 s among them, the middle of 10, 200, 300 and 400 s would be 250 s
        // instead.
        QCOMPARE(hard.medianMs(), std::optional<qint64>(300'000));  // of 200, 300 and 400 s
        QCOMPARE(rows[1].kind, Kind::Pentadoku);
        QCOMPARE(rows[1].solved, 0);
        // Without a counted time both values are empty optionals, not 0, which would read as a
        // time.
        QVERIFY(!rows[1].bestMs() && !rows[1].medianMs());
    }

    void theFileKeepsEveryRowAcrossRuns() {
        const QTemporaryDir dir;
        // The subfolder "daten" does not exist in the fresh temporary folder, so save() has to
        // create it.
        const QString path = dir.filePath(QStringLiteral("daten/statistik.json"));
        {
            GameStatistics s(path);
            QVERIFY(s.load());  // no file yet
            s.gameStarted(Kind::Tetradoku, Grade::Medium);
            s.gameSolved(Kind::Tetradoku, Grade::Medium, 61'000, 2, false);
            s.gameStarted(Kind::Tetradoku, Grade::Medium);
            s.gameSolved(Kind::Tetradoku, Grade::Medium, 59'000, 0, false);
            QString error;
            QVERIFY2(s.save(error), qPrintable(error));
        }
        GameStatistics again(path);
        QVERIFY(again.load());
        QCOMPARE(again.rows().size(), std::size_t{1});
        // The times stay in the order they were played, not sorted.
        QCOMPARE(again.rows()[0].clearTimesMs, (std::vector<qint64>{61'000, 59'000}));
        // With an even number of times the median is the mean of the middle two: (61'000 + 59'000)
        // / 2 = 60'000.
        QCOMPARE(again.rows()[0].medianMs(), std::optional<qint64>(60'000));
        QCOMPARE(again.rows()[0].hintsUsed, 2);
    }

    void aFileThatHoldsNoStatisticsIsSetAside_data() {
        QTest::addColumn<QByteArray>("text");
        // A valid row. Each case built on it spoils one thing, so a refusal can be traced to that
        // one thing.
        const QByteArray row = R"({"art":"sudoku","stufe":"leicht","begonnen":1,"geloest":1,"tipps":0,"zeiten_ms":[1000]})";
        const auto file = [](const QByteArray& version, const QByteArray& rows) {
            return R"({"format":"rastrix-statistik","version":)" + version + R"(,"spiele":[)" + rows + "]}";
        };
        QTest::newRow("not JSON") << QByteArray("{\"format\":");
        QTest::newRow("another program's") << QByteArray(R"({"format":"rastrix-spielstand","version":1,"spiele":[]})");
        QTest::newRow("newer version") << file("2", row);
        QTest::newRow("unknown kind") << file("1", QByteArray(row).replace("sudoku", "hexagon"));
        QTest::newRow("unknown grade") << file("1", QByteArray(row).replace("leicht", "sehr leicht"));
        // The key is part of the pattern because a bare 1 also occurs in "geloest" and in the
        // time.
        QTest::newRow("negative count") << file("1", QByteArray(row).replace("\"begonnen\":1", "\"begonnen\":-1"));
        QTest::newRow("negative time") << file("1", QByteArray(row).replace("[1000]", "[-5]"));
        // Each row is valid alone; the same kind and grade twice makes the whole file refused.
        QTest::newRow("a row twice") << file("1", row + "," + row);
    }
    void aFileThatHoldsNoStatisticsIsSetAside() {
        QFETCH(QByteArray, text);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("statistik.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closing writes the buffered bytes out before load() opens the same path.
        file.close();

        GameStatistics s(path);
        QVERIFY(!s.load());
        // No half-read content: rows that were valid are dropped along with the bad ones.
        QVERIFY(s.rows().empty());
        // setAsideAs() gives a bare file name, which is why it is joined with the folder below.
        QVERIFY(s.setAsideAs().startsWith(QStringLiteral("statistik.json.beiseite-")));
        QFile aside(dir.filePath(s.setAsideAs()));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), text);  // kept as it was
        // The file was moved, not copied, so a later save cannot overwrite the damaged text.
        QVERIFY(!QFile::exists(path));
    }

    void theWindowShowsOneLinePerKindAndGrade() {
        GameStatistics s(QStringLiteral("/nonexistent/statistik.json"));
        s.gameStarted(Kind::Sudoku, Grade::VeryHard);
        s.gameSolved(Kind::Sudoku, Grade::VeryHard, 754'000, 3, false);
        s.gameStarted(Kind::Sudoku, Grade::Easy);
        ui::StatisticsWindow window;
        window.showStatistics(s);
        const QTableWidget& t = *window.table();
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.item(0, 1)->text(), QStringLiteral("leicht"));
        // A grade started but not solved has no time, and a dash stands in its place.
        QCOMPARE(t.item(0, 4)->text(), QStringLiteral("–"));
        QCOMPARE(t.item(1, 0)->text(), QStringLiteral("Sudoku"));
        QCOMPARE(t.item(1, 1)->text(), QStringLiteral("sehr schwer"));
        // 754'000 ms are 754 s = 12 * 60 + 34.
        QCOMPARE(t.item(1, 4)->text(), QStringLiteral("12:34"));
        QCOMPARE(t.item(1, 6)->text(), QStringLiteral("3"));
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(GameStatisticsTest)
#include "game_statistics_test.moc"

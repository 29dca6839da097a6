// The status bar: the kind, the diagonal rule and the source of the puzzle on hand, following
// every change of it, and the outcome of each solving run.

#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

#include "files/puzzle_format.hpp"
#include "files/text_file.hpp"
#include "files/tuning.hpp"
#include "ui/status_text.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

Q_DECLARE_METATYPE(rastrix::AutosolveOutcome)

namespace rastrix::test {

namespace {

constexpr int kRunTimeoutMs = 60000;

QString status(const Window& w) { return w.form.L_Status->text(); }

void solve(Window& w, bool backtrack, bool wholeList) {
    (backtrack ? w.form.RB_backtrack : w.form.RB_logic)->setChecked(true);
    w.form.ChB_SolveList->setChecked(wholeList);
    w.form.btn_Autosolve->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
}

// Empty cells of the board view: the blanks of its row lines.
int blanksInView(const Window& w) { return static_cast<int>(w.memo().join(QString()).count(QLatin1Char(' '))); }

}  // namespace

class StatusBarTest : public QObject {
    Q_OBJECT
private slots:
    void followsThePuzzleOnHand() {
        Window w;
        QVERIFY(w.form.statusBar()->isAncestorOf(w.form.L_Status));
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – –"));

        struct Step {
            const char* file;  // nullptr: choose puzzle 2 of the list on hand
            const char* expected;
        };
        const Step steps[] = {
            {"tetradoku.txt", "Tetradoku – Diagonale aus – tetradoku.txt"},
            {"pentadoku.txt", "Pentadoku – Diagonale aus – pentadoku.txt"},
            {"mixed-list.txt", "Sudoku – Diagonale aus – mixed-list.txt"},
            {nullptr, "Tetradoku – Diagonale aus – mixed-list.txt"},
            {"diagonal-list.txt", "Sudoku – Diagonale an – diagonal-list.txt"},
        };
        for (const Step& step : steps) {
            if (step.file) {
                w.open(example(step.file));
            } else {
                w.form.SpEd_PuzzleNr->setValue(2);
            }
            QCOMPARE(status(w), QString::fromUtf8(step.expected));
        }
        QVERIFY(w.errors.messages.isEmpty());

        // A file that cannot be read leaves the puzzle on hand, and its source, as they were.
        // One whose type is not recognised leaves the puzzle, but the status no longer names
        // the old file: it says what became of the new one.
        QTemporaryDir dir;
        w.open(dir.filePath(QStringLiteral("fehlt.txt")));
        QCOMPARE(w.errors.messages.size(), 1);
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale an – diagonal-list.txt"));
        const QString unknown = dir.filePath(QStringLiteral("unbekannt.txt"));
        QVERIFY(writeFile(unknown, {QStringLiteral("kein Rätsel")}));
        w.open(unknown);
        QCOMPARE(w.debug().back(), QStringLiteral("Typ nicht erkannt, Rätsel nicht angelegt."));
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale an – unbekannt.txt: Typ nicht erkannt, Rätsel nicht angelegt"));

        // However long the name, the window keeps its size.
        const QSize size = w.form.size();
        const QString longName = dir.filePath(QString(120, QLatin1Char('x')) + QStringLiteral(".txt"));
        QVERIFY(QFile::copy(example("sudoku.txt"), longName));
        w.open(longName);
        QVERIFY(status(w).endsWith(ui::fileNameOf(longName)));
        QCOMPARE(w.form.size(), size);
    }

    // Every refusal that the debug list reports on opening a file shows in the status bar behind
    // the file's name, and the file opened before is no longer named.
    void refusalsAreNamedWithTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("debugLine");
        QTest::addColumn<QString>("expected");
        const QByteArray program = QByteArray("\x7f" "ELF\x02\x01\x01") + QByteArray(1 << 20, '\0');
        const QByteArray line81(81, '|');
        QTest::newRow("a program") << QStringLiteral("ls") << program
                                   << QStringLiteral("Typ nicht erkannt, Rätsel nicht angelegt.")
                                   << QStringLiteral("Tetradoku – Diagonale aus – ls: Typ nicht erkannt, Rätsel nicht angelegt");
        QTest::newRow("an empty file") << QStringLiteral("leer.txt") << QByteArray()
                                       << QStringLiteral("Typ nicht erkannt, Rätsel nicht angelegt.")
                                       << QStringLiteral("Tetradoku – Diagonale aus – leer.txt: Typ nicht erkannt, Rätsel nicht angelegt");
        QTest::newRow("a row with too many cells") << QStringLiteral("zeile.txt") << QByteArray("Sudoku\r\n1234567891\r\n")
                                                   << QStringLiteral("Fehler in Datei.")
                                                   << QStringLiteral("Sudoku – Diagonale aus – zeile.txt: Fehler in Datei");
        QTest::newRow("a given twice") << QStringLiteral("doppelt.txt") << QByteArray("Sudoku\r\n11\r\n")
                                       << QStringLiteral("LoadSinglePuzzle: Falsche Vorgaben für Rätsel #1")
                                       << QStringLiteral("Sudoku – Diagonale aus – doppelt.txt: Falsche Vorgaben für Rätsel #1");
        QTest::newRow("first list puzzle too short")
            << QStringLiteral("liste.txt") << QByteArray("[Matrix=9x9]\r\n|||\r\n") + line81 + "\r\n"
            << QStringLiteral("LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1")
            << QStringLiteral("Sudoku – Diagonale aus – liste.txt: Falsche Vorgaben für Rätsel #1");
        QTest::newRow("a list without puzzles") << QStringLiteral("kopf.txt") << QByteArray("[Matrix=9x9]\r\n")
                                                << QStringLiteral("LoadPuzzleFromList: Falsche Vorgaben für Rätsel #1")
                                                << QStringLiteral("Sudoku – Diagonale aus – kopf.txt: Falsche Vorgaben für Rätsel #1");
    }

    void refusalsAreNamedWithTheFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, debugLine);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();

        Window w;
        w.open(example("tetradoku.txt"));
        solve(w, true, false);
        std::atomic<std::size_t> bytesRead{0};
        afterEveryReadForTesting([&](std::size_t bytes) { bytesRead += bytes; });
        w.open(path);
        afterEveryReadForTesting(nullptr);
        QCOMPARE(w.debug().back(), debugLine);
        QCOMPARE(status(w), expected);
        QVERIFY(w.errors.messages.isEmpty());

        // A foreign file is refused after its first bytes, and the window keeps no more of it.
        if (w.form.session().lastOpened() == OpenedFile::Unrecognised) {
            QVERIFY(bytesRead <= tuning::kRecognitionBytes);
            std::size_t held = 0;
            for (const std::string_view line : w.form.session().fileLines) held += line.size();
            QVERIFY(held <= tuning::kRecognitionBytes);
        }
    }

    // Choosing another puzzle of the list says how that one was taken.
    void choosingAPuzzleNamesItsRefusal() {
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("liste.txt"));
        QVERIFY(writeFile(list, {QStringLiteral("[Matrix=9x9]"), QString(81, QLatin1Char('|')), QStringLiteral("kurz")}));
        Window w;
        w.open(list);
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – liste.txt"));
        w.form.SpEd_PuzzleNr->setValue(2);
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – liste.txt: Falsche Vorgaben für Rätsel #2"));
        w.form.SpEd_PuzzleNr->setValue(1);
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – liste.txt"));
    }

    // "Speichern unter" names the saved file until the next command; the puzzle's source stays.
    void savingNamesTheSavedFile() {
        QTemporaryDir dir;
        Window w;
        w.open(example("sudoku.txt"));
        const QString saved = dir.filePath(QStringLiteral("kopie.txt"));
        w.chooser.answer(saved);
        w.form.MenuDateiSpeichern->trigger();
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – sudoku.txt – gespeichert unter kopie.txt"));
        QVERIFY(QFile::exists(saved));
        w.form.btn_ShowArray->click();
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – sudoku.txt"));

        // A cancelled or failed save says nothing of a saved file.
        w.chooser.answer(std::nullopt);
        w.form.MenuDateiSpeichern->trigger();
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – sudoku.txt"));
        w.chooser.answer(dir.filePath(QStringLiteral("fehlt/kopie.txt")));
        w.form.MenuDateiSpeichern->trigger();
        QCOMPARE(w.errors.messages.size(), 1);
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – sudoku.txt"));
    }

    void newPuzzleIsShownAsCreated() {
        Window w;
        w.open(example("pentadoku.txt"));
        w.form.setNextGeneratorSeed(1);
        w.form.MenuExtrasNewSudoku->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.isBusy(), kRunTimeoutMs);
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – neu erstellt"));
    }

    // Each run's outcome as the board shows it; it goes when another puzzle comes on hand.
    void showsTheOutcomeOfEverySolvingRun() {
        QTemporaryDir dir;
        Window w;

        // Logic alone places nothing on the empty board; the status counts the cells the view
        // shows open.
        solve(w, false, false);
        QCOMPARE(blanksInView(w), 81);
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – – – nicht gelöst, 81 Felder offen"));

        w.open(example("sudoku.txt"));
        solve(w, true, false);
        QCOMPARE(blanksInView(w), 0);
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – sudoku.txt – gelöst"));

        w.open(example("pentadoku.txt"));
        QCOMPARE(status(w), QStringLiteral("Pentadoku – Diagonale aus – pentadoku.txt"));
        solve(w, false, false);
        QCOMPARE(status(w), QStringLiteral("Pentadoku – Diagonale aus – pentadoku.txt – gelöst"));

        // A list: how many of its puzzles were solved, counted in the solution file. Logic alone
        // places nothing on an empty board, so two of the five stay unsolved.
        const QStringList puzzles = fileLines(example("sudoku-list.txt")).mid(2, 3);
        QCOMPARE(puzzles.size(), 3);
        const QString list = dir.filePath(QStringLiteral("liste.txt"));
        const QString empty(81, QLatin1Char('|'));
        QVERIFY(writeFile(list, QStringList{QStringLiteral("[Matrix=9x9]")} + puzzles + QStringList{empty, empty}));
        w.open(list);
        w.form.ChB_autoSave->setChecked(true);
        solve(w, false, true);
        const QStringList solutions = fileLines(list + QStringLiteral(".lsg")).mid(1);
        QCOMPARE(solutions.size(), 5);
        const auto solved = std::count_if(solutions.begin(), solutions.end(), [](const QString& line) {
            return line.size() == 81 && !line.contains(QLatin1Char('|'));
        });
        QCOMPARE(static_cast<int>(solved), 3);
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – liste.txt – 3 von 5 Rätseln gelöst, Lösungen in liste.txt.lsg"));

        w.form.SpEd_PuzzleNr->setValue(2);
        QCOMPARE(status(w), QStringLiteral("Sudoku – Diagonale aus – liste.txt"));
    }

    void outcomeTexts_data() {
        QTest::addColumn<AutosolveOutcome>("outcome");
        QTest::addColumn<int>("emptyCells");
        QTest::addColumn<QString>("expected");
        auto outcome = [](int puzzles, int unsolved, bool written, bool cancelled = false) {
            AutosolveOutcome o;
            o.puzzles = puzzles;
            o.unsolved = unsolved;
            o.solutionFileWritten = written;
            o.cancelled = cancelled;
            return o;
        };
        AutosolveOutcome unwritable = outcome(50, 0, false);
        unwritable.fileError = "Zugriff verweigert";
        QTest::newRow("solved") << outcome(1, 0, false) << 0 << QStringLiteral("gelöst");
        QTest::newRow("one cell open") << outcome(1, 1, false) << 1 << QStringLiteral("nicht gelöst, 1 Feld offen");
        QTest::newRow("cells open") << outcome(1, 1, false) << 47 << QStringLiteral("nicht gelöst, 47 Felder offen");
        AutosolveOutcome partlyRead = outcome(1, 1, false);
        partlyRead.partlyRead = true;
        QTest::newRow("file read in part, board completed") << partlyRead << 0
                                                            << QStringLiteral("nicht gelöst, Datei nur teilweise gelesen");
        QTest::newRow("list") << outcome(50, 41, true) << 0 << QStringLiteral("9 von 50 Rätseln gelöst, Lösungen in liste.txt.lsg");
        QTest::newRow("list of one") << outcome(1, 0, true) << 0 << QStringLiteral("1 von 1 Rätseln gelöst, Lösungen in liste.txt.lsg");
        QTest::newRow("list, file not written") << unwritable << 0 << QStringLiteral("50 von 50 Rätseln gelöst");
        AutosolveOutcome unwritableOne = outcome(1, 0, false);
        unwritableOne.fileError = "Zugriff verweigert";
        QTest::newRow("list of one, file not written") << unwritableOne << 0 << QStringLiteral("1 von 1 Rätseln gelöst");
        QTest::newRow("cancelled") << outcome(50, 50, false, true) << 12 << QStringLiteral("abgebrochen");
    }

    void outcomeTexts() {
        QFETCH(AutosolveOutcome, outcome);
        QFETCH(int, emptyCells);
        QFETCH(QString, expected);
        QCOMPARE(ui::solvingOutcome(outcome, emptyCells, QStringLiteral("/daten/rätsel/liste.txt")), expected);
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(StatusBarTest)
#include "status_bar_test.moc"

// The board window's saved games: written whole or not at all, even when the writer is killed;
// continued after a restart as they were left; never lost when the main window moves to another
// puzzle or quits; set aside, with a note in the status line, when a file is no save of its
// puzzle; listed under "Weiterspielen" while unsolved.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>
#include <csignal>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "play_fixture.hpp"
#include "ui/play/hint_steps.hpp"
#include "ui/play/saves/save_folder.hpp"
#include "ui/play/saves/save_format.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

const QDateTime kSomeDay = QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC);

// The pattern puzzle with the first six cells of row 0 open: each column misses one value.
QString sixOpenCells() {
    QString line = kPatternSolution;
    for (int x = 0; x < 6; ++x) line[x] = QLatin1Char('|');
    return line;
}

ui::SavedGame saveOf(const Board& board, const ui::PlayGame& game, qint64 playedMs, int hints, QDateTime lastPlayed) {
    ui::SavedGame save = ui::SavedGame::of(ui::PuzzleKey::of(board), game);
    save.playedMs = playedMs;
    save.hintsUsed = hints;
    save.lastPlayed = std::move(lastPlayed);
    return save;
}

// The writer of the kill test: an empty 25 x 25 board on which change k toggles one mark.
const Board& markedBoard() {
    static const Board board = boardOf(Kind::Pentadoku, emptyLine(Kind::Pentadoku));
    return board;
}
void toggleMark(ui::PlayGame& game, int k) { game.toggleMark(k % 25, k / 25 % 25, k / 625 % 25); }
ui::SavedGame markedAfter(const ui::PlayGame& game, int changes) {
    return saveOf(markedBoard(), game, qint64{changes} * 1000, changes, kSomeDay.addSecs(changes));
}
ui::SavedGame markedAfter(int changes) {
    ui::PlayGame game;
    game.start(markedBoard());
    for (int k = 0; k < changes; ++k) toggleMark(game, k);
    return markedAfter(game, changes);
}

// Waits up to 20 s for count bytes on fd; false when they do not come.
bool readSignals(int fd, int count) {
    for (int got = 0; got < count;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20000) != 1) return false;
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(count - got)));
        if (n <= 0) return false;
        got += static_cast<int>(n);
    }
    return true;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A game of the six-cell puzzle as the first version of the format wrote it: 5 in row 1,
// column 3; marks 2 and 8 in row 1, column 1; a 4 in row 1, column 2 undone; 65 s played and
// 2 hints used. Saves like it must load in every later version of the program.
QByteArray version1Save() { return fileBytes(QStringLiteral(RASTRIX_UI_TEST_DATA "/save-version-1.json")).trimmed(); }

}  // namespace

class GameSaveTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UserDataFolder> userData_;

private slots:
    void init() {
        userData_ = std::make_unique<UserDataFolder>();
        QVERIFY(userData_->isValid());
    }
    void cleanup() { userData_.reset(); }

    // A child writes one state after the other and is killed at different moments of its
    // writing; the save is then always one whole state, the last or one before it.
    void aSaveSurvivesAKillAtAnyMoment() {
        ui::SaveFolder folder;
        const ui::PuzzleKey puzzle = ui::PuzzleKey::of(markedBoard());
        QString error;
        QVERIFY(folder.write(markedAfter(0), error));
        constexpr int kWritesBeforeKill = 2;
        for (int round = 0; round < 40; ++round) {
            int pipeEnds[2];
            QCOMPARE(::pipe(pipeEnds), 0);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(pipeEnds[0]);
                ui::PlayGame game;
                game.start(markedBoard());
                for (int k = 1;; ++k) {
                    toggleMark(game, k - 1);
                    QString childError;
                    const char written = 1;
                    if (!folder.write(markedAfter(game, k), childError) || ::write(pipeEnds[1], &written, 1) != 1) ::_exit(3);
                }
            }
            ::close(pipeEnds[1]);
            // A few whole writes, then a pause of 0 to 1.5 ms, a different one each round: the
            // kill meets the writer at different points of a write (one takes about a
            // millisecond, most of it waiting for the disk).
            const bool wrote = readSignals(pipeEnds[0], kWritesBeforeKill);
            ::usleep(static_cast<useconds_t>(round * 37));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ::close(pipeEnds[0]);
            QVERIFY(wrote);
            QVERIFY(WIFSIGNALED(status));

            const ui::SaveFolder::Loaded loaded = folder.load(puzzle);
            QVERIFY2(!loaded.problem, qPrintable(QStringLiteral("round %1").arg(round)));
            QVERIFY(loaded.game);
            const int changes = static_cast<int>(loaded.game->history.size());
            QVERIFY2(changes >= kWritesBeforeKill, qPrintable(QStringLiteral("round %1: %2 changes").arg(round).arg(changes)));
            QVERIFY(*loaded.game == markedAfter(changes));
        }
        // Nothing half written is left behind to be taken for a game.
        QCOMPARE(folder.unfinished().size(), std::size_t{1});
    }

    // Candidates an applied hint ruled out stay out of the player's position, through the save
    // and back, and the marks lose them as one step; an older save without them rules out none.
    void ruledOutCandidatesSurviveTheSave() {
        // The first row given: cells (0, 1) and (1, 1) may hold 4 to 9.
        const Board board = boardOf(Kind::Sudoku, kPatternSolution.left(9) + QString(72, QLatin1Char('|')));
        ui::PlayGame game;
        game.start(board);
        std::vector<Grid> solution(1, Grid(81));
        for (int c = 0; c < 81; ++c) solution[0][toSize(c)] = static_cast<std::int8_t>(kPatternSolution[c].digitValue() - 1);
        game.setSolutions(solution);
        QVERIFY(game.toggleMark(0, 1, 5));
        QVERIFY(game.toggleMark(0, 1, 6));
        const ladder::Position before = ui::playerPosition(game);
        QCOMPARE(at(before.candidates, 9), fullMask(8) & ~(bitOf(0) | bitOf(1) | bitOf(2)));
        QVERIFY(game.ruleOut({{9, 5}, {9, 7}, {10, 6}}));
        QCOMPARE(game.history().size(), std::size_t{3});  // one step for the marks
        QCOMPARE(game.cell(0, 1).marks, Mask{bitOf(6)});
        QCOMPARE(game.ruledOut(0, 1), Mask{bitOf(5) | bitOf(7)});
        QVERIFY(!game.ruleOut({{81, 0}}));
        QVERIFY(!game.ruleOut({{0, 9}}));

        const ui::SaveReading read = ui::SaveFormat::decode(ui::SaveFormat::encode(saveOf(board, game, 0, 1, kSomeDay)));
        QCOMPARE(read.outcome, ui::SaveReading::Outcome::Read);
        ui::PlayGame restored;
        QVERIFY(restored.restore(board, read.game.cells, read.game.history, read.game.stepsDone));
        QVERIFY(restored.restoreRuledOut(read.game.ruledOut));
        restored.setSolutions(solution);
        QCOMPARE(restored.ruledOutMasks(), game.ruledOutMasks());
        const ladder::Position after = ui::playerPosition(restored);
        QCOMPARE(at(after.candidates, 9), at(before.candidates, 9) & ~(bitOf(5) | bitOf(7)));
        QCOMPARE(at(after.candidates, 10), at(before.candidates, 10) & ~bitOf(6));
        QCOMPARE(at(after.candidates, 11), at(before.candidates, 11));
        QVERIFY(!restored.restoreRuledOut(std::vector<Mask>(80, 0)));
        QVERIFY(!restored.restoreRuledOut(std::vector<Mask>(81, Mask{1} << 9)));

        // A save from before the field: nothing ruled out.
        QVERIFY(!ui::SaveFormat::decode(version1Save()).game.ruledOut.size());
        // "Zurücksetzen" starts a new try: the ruled-out candidates go with the marks.
        QVERIFY(game.reset());
        QCOMPARE(game.ruledOut(0, 1), Mask{0});
    }

    // A hint told and then applied as eliminations never comes back, also after a restart.
    void anAppliedHintDoesNotComeBackAfterARestart() {
        const Board board = boardOf(Kind::Sudoku, patternPuzzle());
        std::optional<ladder::Step> first;
        {
            Played p(board);
            p.window.btn_Hint->click();
            first = p.window.hintSteps().step();
            QVERIFY(first);
            p.window.btn_Apply->click();
            p.window.close();
        }
        Played q(board);
        q.window.btn_Hint->click();
        const std::optional<ladder::Step> next = q.window.hintSteps().step();
        QVERIFY(next);
        QVERIFY(next->placements != first->placements || next->removals != first->removals);
        for (const ladder::CellValue& r : first->removals) QVERIFY(q.window.game().ruledOut(r.cell % 9, r.cell / 9) & bitOf(r.value));
    }

    void aGameComesBackWholeAfterARestart() {
        const Board board = boardOf(Kind::Sudoku, sixOpenCells());
        std::vector<ui::PlayCell> cells;
        std::vector<ui::PlayStep> history;
        std::size_t done = 0;
        QString clock;
        {
            Played p(board);
            p.type(2, 0, QStringLiteral("5"));
            p.window.ChB_Notes->setChecked(true);
            p.type(0, 0, QStringLiteral("28"));
            p.window.ChB_Notes->setChecked(false);
            p.type(1, 0, QStringLiteral("4"));
            p.pass(30);
            p.window.btn_Hint->click();
            p.window.btn_Hint->click();
            p.window.btn_Undo->click();
            p.pass(35);
            cells = p.window.game().cells();
            history = p.window.game().history();
            done = p.window.game().stepsDone();
            QTRY_COMPARE(p.clock(), QStringLiteral("Zeit: 1:05"));
            clock = p.clock();
            p.window.close();
            p.pass(1000);
        }
        Played q(board);
        QCOMPARE(q.window.game().cells(), cells);
        QCOMPARE(q.window.game().history(), history);
        QCOMPARE(q.window.game().stepsDone(), done);
        QCOMPARE(q.window.playedMs(), 65'000);
        QCOMPARE(q.clock(), clock);
        QCOMPARE(q.window.hintsUsed(), 2);
        QCOMPARE(q.status(), QStringLiteral("Gespeichertes Spiel fortgesetzt."));
        QCOMPARE(q.window.board->picture().at(2, 0).value, 4);
        QCOMPARE(q.window.board->picture().at(0, 0).marks, Mask{bitOf(1) | bitOf(7)});
        // The steps go on as before: redo brings back the 4, undo goes back further.
        q.window.btn_Redo->click();
        QCOMPARE(q.entry(1, 0), 3);
        q.window.btn_Undo->click();
        q.window.btn_Undo->click();
        QCOMPARE(q.window.game().cell(0, 0).marks, Mask{bitOf(1)});
        q.pass(3);
        QCOMPARE(q.window.playedMs(), 68'000);
    }

    void aSaveOfTheFirstFormatVersionStillLoads() {
        const Board board = boardOf(Kind::Sudoku, sixOpenCells());
        writeBytes(ui::SaveFolder().filePath(ui::PuzzleKey::of(board)), version1Save());
        Played p(board, false);
        QCOMPARE(p.status(), QStringLiteral("Gespeichertes Spiel fortgesetzt."));
        QCOMPARE(p.entry(2, 0), 4);
        QCOMPARE(p.entry(1, 0), -1);
        QCOMPARE(p.window.game().cell(0, 0).marks, Mask{bitOf(1) | bitOf(7)});
        QCOMPARE(p.window.game().history().size(), std::size_t{4});
        QCOMPARE(p.window.game().stepsDone(), std::size_t{3});
        QCOMPARE(p.window.playedMs(), 65'000);
        QCOMPARE(p.window.hintsUsed(), 2);
        p.window.btn_Redo->click();
        QCOMPARE(p.entry(1, 0), 3);
    }

    void filesThatAreNoSaveOfThePuzzleAreSetAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");  // the status line up to " und"
        const QString damaged = QStringLiteral("Der Spielstand ist beschädigt");
        const QString foreign = QStringLiteral("Der Spielstand gehört nicht zu diesem Rätsel");
        QByteArray newer = version1Save();
        newer.replace("\"version\":1", "\"version\":2");
        QByteArray outOfRange = version1Save();
        outOfRange.replace("[-1,-1,4,", "[-1,-1,9,");
        QByteArray wrongHistory = version1Save();
        wrongHistory.replace("\"stepsDone\":3", "\"stepsDone\":2");
        QByteArray givenChanged = version1Save();
        givenChanged.replace("[[2,-1,0,4,0]]", "[[6,-1,0,4,0]]");
        QByteArray otherPuzzle = version1Save();
        otherPuzzle.replace("\"givens\":\"||||||789", "\"givens\":\"|||||||89");
        QTest::newRow("empty file") << QByteArray() << damaged;
        QTest::newRow("cut short") << version1Save().left(version1Save().size() / 2) << damaged;
        QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) << damaged;
        QTest::newRow("a value out of range") << outOfRange << damaged;
        QTest::newRow("history that does not lead to the cells") << wrongHistory << damaged;
        QTest::newRow("history that changes a given") << givenChanged << damaged;
        QTest::newRow("another program's JSON") << QByteArray(R"({"name": "x", "version": 1})") << foreign;
        QTest::newRow("a JSON array") << QByteArray("[1, 2, 3]") << foreign;
        QTest::newRow("another puzzle's save") << otherPuzzle << foreign;
        QTest::newRow("a later version") << newer << QStringLiteral("Der Spielstand stammt aus einer neueren Programmversion");
    }
    void filesThatAreNoSaveOfThePuzzleAreSetAside() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const Board board = boardOf(Kind::Sudoku, sixOpenCells());
        const QString path = ui::SaveFolder().filePath(ui::PuzzleKey::of(board));
        writeBytes(path, bytes);
        Played p(board, false);

        const QRegularExpression note(QRegularExpression::escape(message) +
                                      QStringLiteral(" und liegt nun als (\\S+) beiseite; das Spiel beginnt neu\\."));
        const QRegularExpressionMatch match = note.match(p.status());
        QVERIFY2(match.hasMatch(), qPrintable(p.status()));
        const QString aside = QFileInfo(path).dir().filePath(match.captured(1));
        QCOMPARE(fileBytes(aside), bytes);
        QVERIFY(aside.startsWith(path + QStringLiteral(".beiseite-")));
        QVERIFY(!QFileInfo::exists(path));
        // The game starts afresh and is saved anew.
        QVERIFY(!p.window.game().canUndo());
        QCOMPARE(p.window.playedMs(), 0);
        p.type(3, 0, QStringLiteral("4"));
        const ui::SaveFolder::Loaded loaded = ui::SaveFolder().load(ui::PuzzleKey::of(board));
        QVERIFY(loaded.game);
        QCOMPARE(loaded.game->cells, p.window.game().cells());
        QCOMPARE(fileBytes(aside), bytes);
    }

    void aSaveThatCannotBeWrittenIsReported() {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("datei"));
        writeBytes(notAFolder, "x");
        qint64 now = 0;
        ui::PlayWindow window(nullptr, ui::SaveFolder(notAFolder + QStringLiteral("/spiele")), [&now] { return now; });
        window.start(boardOf(Kind::Sudoku, sixOpenCells()));
        window.show();
        window.select(0, 0);
        QTest::keyClicks(window.board, QStringLiteral("1"));
        QCOMPARE(window.game().cell(0, 0).entry, 0);
        QVERIFY2(window.statusText().startsWith(QStringLiteral("Spielstand nicht gespeichert: ")), qPrintable(window.statusText()));
        QCOMPARE(fileBytes(notAFolder), QByteArray("x"));
    }

    void startingOverDeletesTheSave() {
        const Board board = boardOf(Kind::Sudoku, sixOpenCells());
        const QString path = ui::SaveFolder().filePath(ui::PuzzleKey::of(board));
        {
            Played p(board, false);
            p.type(0, 0, QStringLiteral("1"));
            p.pass(20);
            p.window.close();
            QVERIFY(QFileInfo::exists(path));
        }
        Played p(board, false);
        QCOMPARE(p.entry(0, 0), 0);
        p.window.btn_StartOver->click();
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(p.entry(0, 0), -1);
        QVERIFY(!p.window.game().canUndo());
        QCOMPARE(p.window.playedMs(), 0);
        p.pass(4);
        QTRY_COMPARE(p.clock(), QStringLiteral("Zeit: 0:04"));
        // Nothing played since: nothing saved.
        p.window.close();
        QVERIFY(!QFileInfo::exists(path));
    }

    void aSolvedGameIsKeptButNoLongerListed() {
        const Board board = boardOf(Kind::Sudoku, patternPuzzle());
        {
            Played p(board);
            p.type(0, 0, QStringLiteral("1"));
            p.window.btn_Hint->click();
            p.pass(75);
            p.type(1, 0, QStringLiteral("2"));
            p.type(2, 0, QStringLiteral("3"));
            QCOMPARE(p.status(), QStringLiteral("Gelöst! Zeit: 1:15, Tipps: 1"));
        }
        QVERIFY(ui::SaveFolder().unfinished().empty());
        const ui::SaveFolder::Loaded loaded = ui::SaveFolder().load(ui::PuzzleKey::of(board));
        QVERIFY(loaded.game);
        QVERIFY(loaded.game->solved);
        QCOMPARE(loaded.game->solutions.size(), std::size_t{1});
        QCOMPARE(loaded.game->solutions.front().playedMs, 75'000);
        QCOMPARE(loaded.game->solutions.front().hintsUsed, 1);

        // Shown again, the solved board and its time; the clock stays.
        Played p(board, false);
        QCOMPARE(p.status(), QStringLiteral("Gelöst! Zeit: 1:15, Tipps: 1"));
        QVERIFY(p.window.game().solved());
        p.pass(10);
        QCOMPARE(p.window.playedMs(), 75'000);
        // Played again, it is unfinished once more; the earlier solution stays on record.
        p.window.btn_Reset->click();
        p.type(0, 0, QStringLiteral("1"));
        const std::vector<ui::SavedGame> unfinished = ui::SaveFolder().unfinished();
        QCOMPARE(unfinished.size(), std::size_t{1});
        QCOMPARE(unfinished.front().solutions.size(), std::size_t{1});
        QCOMPARE(unfinished.front().playedMs, 0);
    }

    void continuingListsTheUnfinishedGamesNewestFirst() {
        Window w;
        w.open(example("sudoku.txt"));
        const QStringList memo = w.memo();
        const ui::PuzzleKey onHand = ui::PuzzleKey::of(w.form.session().board);

        emit w.form.MenuSpielenWeiter->aboutToShow();
        QCOMPARE(w.form.MenuSpielenWeiter->actions().size(), 1);
        QCOMPARE(w.form.MenuSpielenWeiter->actions().front()->text(), QStringLiteral("Keine unterbrochenen Spiele"));
        QVERIFY(!w.form.MenuSpielenWeiter->actions().front()->isEnabled());

        // Two unfinished games, the 16 x 16 one played last, and a solved one.
        const Board sudoku = boardOf(Kind::Sudoku, sixOpenCells());
        ui::PlayGame older;
        older.start(sudoku);
        older.enter(0, 0, 0);
        const Board tetradoku = boardOf(Kind::Tetradoku, lineWith(Kind::Tetradoku, {{0, 0, 'A'}}), true);
        ui::PlayGame newer;
        newer.start(tetradoku);
        newer.enter(5, 5, 3);
        const Board pattern = boardOf(Kind::Sudoku, patternPuzzle());
        ui::PlayGame solved;
        solved.start(pattern);
        for (int x = 0; x < 3; ++x) solved.enter(x, 0, x);
        QVERIFY(solved.solved());
        ui::SaveFolder folder;
        QString error;
        QVERIFY(folder.write(saveOf(sudoku, older, 65'000, 0, kSomeDay), error));
        QVERIFY(folder.write(saveOf(tetradoku, newer, 3'725'000, 0, kSomeDay.addSecs(60)), error));
        QVERIFY(folder.write(saveOf(pattern, solved, 1'000, 0, kSomeDay.addSecs(120)), error));

        emit w.form.MenuSpielenWeiter->aboutToShow();
        const QList<QAction*> items = w.form.MenuSpielenWeiter->actions();
        QCOMPARE(items.size(), 2);
        const auto shown = [](const QDateTime& t) { return t.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")); };
        QCOMPARE(items[0]->text(), QStringLiteral("Tetradoku – Diagonale an – 254 Felder offen – Zeit: 62:05 – ") +
                                       shown(kSomeDay.addSecs(60)));
        QCOMPARE(items[1]->text(), QStringLiteral("Sudoku – Diagonale aus – 5 Felder offen – Zeit: 1:05 – ") + shown(kSomeDay));

        // The chosen game goes on in the board window; the main window stays as it was.
        items[1]->trigger();
        ui::PlayWindow* pw = w.form.playWindow();
        QVERIFY(pw && pw->isVisible());
        QCOMPARE(*pw->puzzle(), ui::PuzzleKey::of(sudoku));
        QCOMPARE(pw->game().cells(), older.cells());
        QCOMPARE(pw->playedMs() / 1000, 65);
        QCOMPARE(ui::PuzzleKey::of(w.form.session().board), onHand);
        QCOMPARE(w.memo(), memo);
        QCOMPARE(w.debug(), QStringList());

        // "Spielbrett" goes back to the puzzle on hand; the other game waits in the list.
        w.form.MenuSpielenBrett->trigger();
        QCOMPARE(w.form.playWindow(), pw);
        QCOMPARE(*pw->puzzle(), onHand);
        emit w.form.MenuSpielenWeiter->aboutToShow();
        QCOMPARE(w.form.MenuSpielenWeiter->actions().size(), 2);
    }

    // Loading another file, choosing another puzzle of the list, creating a puzzle or quitting
    // leaves the game in its save, and coming back to the puzzle continues it.
    void noWayOfLeavingAPuzzleLosesItsGame_data() {
        QTest::addColumn<QString>("way");
        for (const char* way : {"another puzzle of the list", "another file", "a created puzzle", "Beenden"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void noWayOfLeavingAPuzzleLosesItsGame() {
        QFETCH(QString, way);
        auto w = std::make_unique<Window>();
        w->open(example("sudoku-list.txt"));
        w->form.MenuSpielenBrett->trigger();
        ui::PlayWindow* pw = w->form.playWindow();
        const ui::PuzzleKey first = *pw->puzzle();
        std::vector<std::pair<int, int>> open;
        for (int i = 0; i < 81 && open.size() < 3; ++i)
            if (first.givens[toSize(i)] < 0) open.emplace_back(i % 9, i / 9);
        QCOMPARE(open.size(), std::size_t{3});
        pw->select(open[0].first, open[0].second);
        QTest::keyClicks(pw->board, QStringLiteral("5"));
        pw->select(open[1].first, open[1].second);
        QTest::keyClicks(pw->board, QStringLiteral("7"));
        pw->ChB_Notes->setChecked(true);
        pw->select(open[2].first, open[2].second);
        QTest::keyClicks(pw->board, QStringLiteral("12"));
        pw->ChB_Notes->setChecked(false);
        const std::vector<ui::PlayCell> cells = pw->game().cells();
        const std::vector<ui::PlayStep> history = pw->game().history();
        QCOMPARE(history.size(), std::size_t{4});

        if (way == QLatin1String("another puzzle of the list")) {
            w->form.SpEd_PuzzleNr->setValue(2);
            QVERIFY(!(*pw->puzzle() == first));
            QVERIFY(pw->game().history().empty());
            w->form.SpEd_PuzzleNr->setValue(1);
        } else if (way == QLatin1String("another file")) {
            w->open(example("tetradoku.txt"));
            QCOMPARE(pw->game().kind(), Kind::Tetradoku);
            w->open(example("sudoku-list.txt"));
        } else if (way == QLatin1String("a created puzzle")) {
            w->form.setNextGeneratorSeed(5);
            w->form.MenuExtrasNewSudoku->trigger();
            QVERIFY(w->waitUntilIdle());
            QVERIFY(!(*pw->puzzle() == first));
            QVERIFY(pw->game().history().empty());
            w->open(example("sudoku-list.txt"));
        } else {
            w->form.MenuDateiBeenden->trigger();
            w.reset();
            w = std::make_unique<Window>();
            w->open(example("sudoku-list.txt"));
            w->form.MenuSpielenBrett->trigger();
            pw = w->form.playWindow();
        }
        QCOMPARE(*pw->puzzle(), first);
        QCOMPARE(pw->game().cells(), cells);
        QCOMPARE(pw->game().history(), history);
        QCOMPARE(pw->game().stepsDone(), history.size());
        QCOMPARE(pw->statusText(), QStringLiteral("Gespeichertes Spiel fortgesetzt."));
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(GameSaveTest)
#include "game_save_test.moc"

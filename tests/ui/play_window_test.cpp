// The board window: entering values by key, clashes, undo and redo, marks, "Prüfen", hints and
// revealing, on small fixture boards; and how the main window opens it, keeps it apart from the
// session and starts it afresh.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/puzzle_collection.hpp"
#include "app/puzzle_rating.hpp"
#include "board/value_chars.hpp"
#include "play_fixture.hpp"
#include "ui_tests.hpp"
#include "ui/play/new_game_dialog.hpp"
#include "ui/play/solving_path_window.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// A position found along the solving loop's way through generated puzzles, with the diagonal rule.
const QString kDiagonalPosition = QStringLiteral(
    "9|2||||3||||1|||2||||62||498|||41|||||5||2||||3|8||||||7||||||||||||||7|6|3|8||||");
// '|' stands for an empty cell, as in emptyLine. The tests use this grid where the hint steps have
// to run out and only a search solves it.
const QString kEasterMonster = QStringLiteral(
    "1|||||||2|9|4|||5|||6|||7|||5|9|3|||||||7|||||||85||4|7|||||6|||3|||9|8|||2|||||1");

}  // namespace

// Tests the board window mostly through Played, which wraps a PlayWindow with a hand-moved clock:
// a test builds a board, types or clicks, and then reads the game, the drawn picture and the
// status line. Tests that concern the session, printing or PDF go through the main window's
// fixture instead. Coordinates are (x, y), column first, and values count from 0, so the character
// 1 of a Sudoku is entry 0 and -1 means no entry.
class PlayWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UserDataFolder> userData_;

private slots:
    // Qt Test calls this before each test and each data row. The folder has to be in place before
    // a window is built, because Played hands its window a SaveFolder that lies in the user's data
    // folder.
    void init() {
        userData_ = std::make_unique<UserDataFolder>();
        QVERIFY(userData_->isValid());
    }
    // By now the windows of the test are gone, as they are locals of its function; only then is
    // the former data folder restored.
    void cleanup() { userData_.reset(); }

    // Covers both ends of the three alphabets: 1 to 9 for Sudoku, 0 to F for Tetradoku, A to Y for
    // Pentadoku. Expected entries count from 0, so "7" gives 6 in a Sudoku and "f" gives 15 in a
    // Tetradoku.
    void typedCharactersEnterTheKindsValuesOnly_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("expected");  // the entry at (2, 3) afterwards, -1 for none
        QTest::newRow("sudoku 7") << int(Kind::Sudoku) << "7" << 6;
        QTest::newRow("sudoku 0 is no value") << int(Kind::Sudoku) << "0" << -1;
        QTest::newRow("sudoku letter") << int(Kind::Sudoku) << "a" << -1;
        // The 3 is entered first and the 9 replaces it, leaving 9 - 1 = 8.
        QTest::newRow("sudoku last key wins") << int(Kind::Sudoku) << "39" << 8;
        // Here 0 is a real value with entry 0, which has to stay distinct from -1 for an empty
        // cell.
        QTest::newRow("tetradoku 0") << int(Kind::Tetradoku) << "0" << 0;
        QTest::newRow("tetradoku f lower case") << int(Kind::Tetradoku) << "f" << 15;
        QTest::newRow("tetradoku G is no value") << int(Kind::Tetradoku) << "G" << -1;
        QTest::newRow("pentadoku Y") << int(Kind::Pentadoku) << "Y" << 24;
        QTest::newRow("pentadoku a lower case") << int(Kind::Pentadoku) << "a" << 0;
        // 25 values take the letters A to Y, so Z is the first letter beyond them.
        QTest::newRow("pentadoku Z is no value") << int(Kind::Pentadoku) << "Z" << -1;
        QTest::newRow("pentadoku digit") << int(Kind::Pentadoku) << "1" << -1;
    }
    void typedCharactersEnterTheKindsValuesOnly() {
        QFETCH(int, kind);
        QFETCH(QString, keys);
        QFETCH(int, expected);
        // The second argument skips the wait for the solution, which entering values does not
        // need.
        Played p(boardOf(Kind(kind), emptyLine(Kind(kind))), false);
        p.type(2, 3, keys);
        QCOMPARE(p.entry(2, 3), expected);
        // A key must change the selected cell alone, so all the others are checked to be still
        // empty.
        for (int y = 0; y < p.window.game().size(); ++y)
            for (int x = 0; x < p.window.game().size(); ++x)
                if (x != 2 || y != 3) QCOMPARE(p.entry(x, y), -1);
    }

    void arrowKeysMoveTheSelectionAndWrap() {
        Played p(boardOf(Kind::Sudoku, emptyLine(Kind::Sudoku)), false);
        p.key(Qt::Key_Right);  // nothing selected yet: the first arrow selects the top left cell
        QCOMPARE(p.window.selected(), std::make_optional(std::make_pair(0, 0)));
        // From (0, 0) the selection wraps within row 0 to its last column; Up then wraps within
        // column 8 to row 8.
        p.key(Qt::Key_Left);
        QCOMPARE(p.window.selected(), std::make_optional(std::make_pair(8, 0)));
        p.key(Qt::Key_Up);
        QCOMPARE(p.window.selected(), std::make_optional(std::make_pair(8, 8)));
        // From row 8 the first press wraps to row 0, the second reaches row 1.
        p.key(Qt::Key_Down);
        p.key(Qt::Key_Down);
        QCOMPARE(p.window.selected(), std::make_optional(std::make_pair(8, 1)));
        // The keys go straight to the board because p.type() would select a cell itself and hide
        // where the arrows had led.
        QTest::keyClicks(p.window.board, QStringLiteral("4"));
        QCOMPARE(p.entry(8, 1), 3);
    }

    void aClickSelectsTheCellUnderIt() {
        Played p(boardOf(Kind::Tetradoku, emptyLine(Kind::Tetradoku)), false);
        // The rectangle comes from the layout in use, so the click finds column 5, row 11 at
        // whatever size the window has. Using the centre keeps rounding to whole pixels inside the
        // cell.
        const QRectF cell = p.window.board->geometryNow().cellRect(5, 11);
        QTest::mouseClick(p.window.board, Qt::LeftButton, Qt::NoModifier, cell.center().toPoint());
        QCOMPARE(p.window.selected(), std::make_optional(std::make_pair(5, 11)));
    }

    void givensCannotBeChangedAndDeleteClearsOnlyEntries() {
        Played p(boardOf(Kind::Sudoku, lineWith(Kind::Sudoku, {{0, 0, '5'}})), false);
        p.type(0, 0, QStringLiteral("3"));
        // value() is read instead of entry, since a given is not an entry. The 5 on the line is
        // value 4.
        QCOMPARE(p.window.game().cell(0, 0).value(), 4);
        for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Backspace}) {
            p.key(k);
            QCOMPARE(p.window.game().cell(0, 0).value(), 4);
        }
        // Refused changes must leave no step behind, or undo would have steps that do nothing.
        QVERIFY(!p.window.game().canUndo());
        // The same keys on the player's own entry, once with Delete and once with Backspace, show
        // that they clear what is not a given.
        p.type(1, 0, QStringLiteral("3"));
        p.key(Qt::Key_Delete);
        QCOMPARE(p.entry(1, 0), -1);
        p.type(1, 0, QStringLiteral("3"));
        p.key(Qt::Key_Backspace);
        QCOMPARE(p.entry(1, 0), -1);
    }

    // Each case puts the same value into a second cell, chosen so that a named unit or no unit at
    // all joins it with (0, 0).
    void clashesAreMarkedAtOnce_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("diagonal");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("clash");  // entering the given's value at (x, y) clashes with the given at (0, 0)
        QTest::newRow("same row") << int(Kind::Sudoku) << false << 8 << 0 << true;
        QTest::newRow("same column") << int(Kind::Sudoku) << false << 0 << 7 << true;
        // Columns and rows 0 to 2 form the first block, so (2, 2) shares only that with (0, 0).
        QTest::newRow("same block") << int(Kind::Sudoku) << false << 2 << 2 << true;
        QTest::newRow("elsewhere") << int(Kind::Sudoku) << false << 4 << 5 << false;
        // (6, 6) lies in another row, column and block than (0, 0); only the diagonal joins them,
        // so the result depends on the rule alone.
        QTest::newRow("diagonal, rule off") << int(Kind::Sudoku) << false << 6 << 6 << false;
        QTest::newRow("diagonal, rule on") << int(Kind::Sudoku) << true << 6 << 6 << true;
        // Blocks are 4 x 4 here: (3, 3) is the last cell of the first block and (4, 3) already
        // belongs to the next.
        QTest::newRow("tetradoku block") << int(Kind::Tetradoku) << false << 3 << 3 << true;
        QTest::newRow("tetradoku next block") << int(Kind::Tetradoku) << false << 4 << 3 << false;
        QTest::newRow("pentadoku diagonal on") << int(Kind::Pentadoku) << true << 20 << 20 << true;
        QTest::newRow("pentadoku anti-diagonal only") << int(Kind::Pentadoku) << true << 24 << 0 << true;
    }
    void clashesAreMarkedAtOnce() {
        QFETCH(int, kind);
        QFETCH(bool, diagonal);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, clash);
        const Kind k = Kind(kind);
        // Value 2 exists in every kind: it is written 3 in a Sudoku, 2 in a Tetradoku and C in a
        // Pentadoku.
        const char given = valueChar(k, 2);
        Played p(boardOf(k, lineWith(k, {{0, 0, given}}), diagonal), false);
        p.type(x, y, QString(QLatin1Char(given)));
        // A clash marks both cells, the given as well as the new entry, so each is compared with
        // the expected result.
        QCOMPARE((p.highlights(x, y) & sheet::kClash) != 0, clash);
        QCOMPARE((p.highlights(0, 0) & sheet::kClash) != 0, clash);
        // (x, y) is still selected from typing, so Delete removes the entry, and the mark on the
        // given must go with it.
        p.key(Qt::Key_Delete);
        QCOMPARE(p.highlights(x, y) & sheet::kClash, 0U);
        QCOMPARE(p.highlights(0, 0) & sheet::kClash, 0U);
    }

    // Makes six changes, undoes them all while comparing each state, and then redoes five.
    // Entering, replacing, marking and clearing must each be exactly one step.
    void undoAndRedoRetraceEveryChange() {
        Played p(boardOf(Kind::Sudoku, emptyLine(Kind::Sudoku)), false);
        p.type(0, 0, QStringLiteral("1"));
        p.type(1, 0, QStringLiteral("2"));
        p.type(1, 0, QStringLiteral("3"));  // replaces the 2
        // From here on typed values toggle marks instead of making entries, until the box is
        // unchecked.
        p.window.ChB_Notes->setChecked(true);
        p.type(4, 4, QStringLiteral("5"));
        p.type(4, 4, QStringLiteral("7"));
        p.window.ChB_Notes->setChecked(false);
        // An empty text types nothing and only selects (0, 0), so that the following Delete clears
        // that cell.
        p.type(0, 0, QString());
        p.key(Qt::Key_Delete);
        // Marks are a bit set by value: 5 and 7 are bits 4 and 6.
        QCOMPARE(p.window.game().cell(4, 4).marks, Mask{bitOf(4) | bitOf(6)});

        using State = std::tuple<int, int, Mask>;  // entries at (0, 0), (1, 0), marks at (4, 4)
        const auto state = [&] { return State{p.entry(0, 0), p.entry(1, 0), p.window.game().cell(4, 4).marks}; };
        // The states after one to six undos. The first brings back the deleted 1, the next two
        // remove the marks 7 and 5, the fourth turns the 3 at (1, 0) back into the 2 it replaced,
        // and the last two empty the cells.
        const std::vector<State> backwards = {
            {0, 2, bitOf(4) | bitOf(6)}, {0, 2, bitOf(4)}, {0, 2, 0}, {0, 1, 0}, {0, -1, 0}, {-1, -1, 0}};
        QCOMPARE(state(), State(-1, 2, bitOf(4) | bitOf(6)));
        QVERIFY(p.active);
        for (const State& expected : backwards) {
            // The shortcut goes to the window, not to the board widget, which is why the window
            // must be active.
            QTest::keyClick(&p.window, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(state(), expected);
        }
        QVERIFY(!p.window.btn_Undo->isEnabled());
        // The last state is the one on the board already, so the walk starts at the one before it.
        // Five redos end with both marks set; the sixth, the Delete, stays undone.
        for (auto it = backwards.rbegin() + 1; it != backwards.rend(); ++it) {
            QTest::keyClick(&p.window, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(state(), *it);
        }
        // A new change after undoing drops the steps that were undone.
        p.window.btn_Undo->click();
        // At this point the mark 7 and the Delete could still be redone; a new entry makes both
        // obsolete.
        p.type(2, 0, QStringLiteral("9"));
        QVERIFY(!p.window.btn_Redo->isEnabled());
        QVERIFY(!p.window.game().canRedo());
    }

    void resetReturnsToTheGivensAsOneUndoableStep() {
        Played p(boardOf(Kind::Sudoku, lineWith(Kind::Sudoku, {{0, 0, '5'}})), false);
        p.type(1, 1, QStringLiteral("1"));
        p.type(2, 2, QStringLiteral("2"));
        p.window.ChB_Notes->setChecked(true);
        p.type(3, 3, QStringLiteral("3"));
        // Two entries and one mark are on the board, so the reset has to clear both sorts of
        // change.
        p.window.btn_Reset->click();
        QCOMPARE(p.entry(1, 1), -1);
        QCOMPARE(p.entry(2, 2), -1);
        QCOMPARE(p.window.game().cell(3, 3).marks, Mask{0});
        QCOMPARE(p.window.game().cell(0, 0).given, 4);
        // One click restores all three cells together: entries 0 and 1 and the mark for 3, which
        // is bit 2.
        p.window.btn_Undo->click();
        QCOMPARE(p.entry(1, 1), 0);
        QCOMPARE(p.entry(2, 2), 1);
        QCOMPARE(p.window.game().cell(3, 3).marks, Mask{bitOf(2)});
    }

    void marksShowTheUsersNotesOrTheEnginesCandidates() {
        // Row 0 holds 1 .. 8 but not at (8, 0): the engine leaves only 9 there.
        Played p(boardOf(Kind::Sudoku, lineWith(Kind::Sudoku, {{0, 0, '1'}, {1, 0, '2'}, {2, 0, '3'}, {3, 0, '4'},
                                                               {4, 0, '5'}, {5, 0, '6'}, {6, 0, '7'}, {7, 0, '8'}})),
                 false);
        p.window.ChB_Notes->setChecked(true);
        // With notes on, the two keys set two marks, bits 0 and 2, in the same cell.
        p.type(8, 0, QStringLiteral("13"));
        QCOMPARE(p.window.board->picture().at(8, 0).marks, Mask{bitOf(0) | bitOf(2)});
        // The picture now shows the computed candidates in place of the notes: row 0 holds 1 to 8,
        // leaving only bit 8, the value 9.
        p.window.ChB_Candidates->setChecked(true);
        QCOMPARE(p.window.board->picture().at(8, 0).marks, Mask{bitOf(8)});
        // An entry narrows the candidates of its units; entries that clash are left out of them.
        p.window.ChB_Notes->setChecked(false);
        // The 4 in column 8 rules out 4, bit 3, at (8, 2) in the same column.
        p.type(8, 4, QStringLiteral("4"));
        QCOMPARE(p.window.board->picture().at(8, 2).marks & bitOf(3), Mask{0});
        // The 7 at (5, 5) takes 7, bit 6, away from (5, 3), which shares its column and block.
        p.type(5, 5, QStringLiteral("7"));
        QCOMPARE(p.window.board->picture().at(5, 3).marks & bitOf(6), Mask{0});
        // Two 7s in row 5 clash, and neither restricts other cells any longer, so 7 is possible
        // again at (5, 3).
        p.type(6, 5, QStringLiteral("7"));
        QVERIFY(p.highlights(5, 5) & sheet::kClash);
        QCOMPARE(p.window.board->picture().at(5, 3).marks & bitOf(6), Mask{bitOf(6)});
        // The box only changes what is drawn: the notes 1 and 3 reappear as they were.
        p.window.ChB_Candidates->setChecked(false);
        QCOMPARE(p.window.board->picture().at(8, 0).marks, Mask{bitOf(0) | bitOf(2)});
    }

    void checkMarksEveryEntryThatDiffersFromTheSolution() {
        // Played waits for the solution here, as checking compares the entries with it.
        Played p(boardOf(Kind::Sudoku, patternPuzzle()));
        QCOMPARE(p.window.game().solutionState(), ui::SolutionState::Unique);
        p.type(0, 0, QStringLiteral("3"));  // wrong: 1
        p.type(1, 0, QStringLiteral("2"));  // right
        p.window.btn_Check->click();
        // The mask leaves one bit of the highlights, so other marks on the cell, such as a clash,
        // do not disturb the comparison.
        QCOMPARE(p.highlights(0, 0) & sheet::kWrong, unsigned(sheet::kWrong));
        QCOMPARE(p.highlights(1, 0) & sheet::kWrong, 0U);
        QCOMPARE(p.status(), QStringLiteral("1 Eintrag weicht von der Lösung ab."));
        // Correcting the entry clears its mark at once, without another check.
        p.type(0, 0, QStringLiteral("1"));
        QCOMPARE(p.highlights(0, 0) & sheet::kWrong, 0U);
        // (2, 0) is still empty; open cells do not count as differing from the solution.
        p.window.btn_Check->click();
        QCOMPARE(p.status(), QStringLiteral("Kein Eintrag weicht von der Lösung ab."));
        // The last right entry reports the solved puzzle by itself. The clock was not moved, hence
        // 0:00, and checking twice has cost no hint.
        p.type(2, 0, QStringLiteral("3"));
        QCOMPARE(p.status(), QStringLiteral("Gelöst! Zeit: 0:00, Tipps: 0"));
    }

    void puzzlesWithoutOneSolutionSaySo_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        // Row 0 misses only 9, which column 8 already holds.
        QTest::newRow("none") << lineWith(Kind::Sudoku, {{0, 0, '1'}, {1, 0, '2'}, {2, 0, '3'}, {3, 0, '4'}, {4, 0, '5'},
                                                         {5, 0, '6'}, {6, 0, '7'}, {7, 0, '8'}, {8, 4, '9'}})
                              << QStringLiteral("Das Rätsel hat keine Lösung.");
        // An empty grid has no givens at all and so more than one solution.
        QTest::newRow("several") << emptyLine(Kind::Sudoku) << QStringLiteral("Das Rätsel hat mehrere Lösungen.");
    }
    void puzzlesWithoutOneSolutionSaySo() {
        QFETCH(QString, line);
        QFETCH(QString, message);
        Played p(boardOf(Kind::Sudoku, line));
        QCOMPARE(p.status(), message);
        // The three functions that rely on a single solution have to answer with the same reason
        // instead of acting.
        for (QPushButton* button : {p.window.btn_Check, p.window.btn_Hint, p.window.btn_Reveal}) {
            button->click();
            QCOMPARE(p.status(), message);
        }
        // Revealing in particular has entered nothing.
        QVERIFY(!p.window.game().canUndo());
    }

    // Three presses tell one step: where to look, the technique, the deduction; the step counts
    // as one hint, and "Anwenden" enters its value.
    void hintTellsTheEasiestStepInThreePresses_data() {
        QTest::addColumn<QString>("puzzle");
        QTest::addColumn<bool>("diagonal");
        QTest::newRow("full house") << patternPuzzle() << false;
        QTest::newRow("diagonal rule") << kDiagonalPosition << true;
    }
    // Follows a single step through its presses and its application, comparing the status line,
    // the drawn marks and the hint count after each. A further press then has to begin another
    // step.
    void hintTellsTheEasiestStepInThreePresses() {
        QFETCH(QString, puzzle);
        QFETCH(bool, diagonal);
        Played p(boardOf(Kind::Sudoku, puzzle, diagonal));
        QCOMPARE(p.window.game().solutionState(), ui::SolutionState::Unique);
        p.window.btn_Hint->click();
        QVERIFY2(p.status().startsWith(QStringLiteral("Tipp: Schau auf ")), qPrintable(p.status()));
        // The step is known from the first press on, though the status line tells only where to
        // look; the test takes its later expectations from it.
        const std::optional<ladder::Step> step = p.window.hintSteps().step();
        QVERIFY(step);
        // The rest of the test follows one cell, so the step has to place exactly one value.
        QCOMPARE(step->placements.size(), std::size_t{1});
        const ladder::CellValue placed = step->placements.front();
        // Cells are numbered row by row, cell = y * 9 + x: cell 2 is (2, 0) and cell 40 is (4, 4).
        const int x = placed.cell % 9;
        const int y = placed.cell / 9;
        // A sound step: the solution's value.
        QCOMPARE(placed.value, p.window.game().solutionValue(x, y));
        QCOMPARE(p.window.selected(), std::make_optional(std::make_pair(x, y)));
        // All cells of the units the step argues with are shaded, not just the cell it fills.
        for (int unit : step->units)
            for (int cell : KindUnits::of(Kind::Sudoku).cells(unit)) QVERIFY(p.highlights(cell % 9, cell / 9) & sheet::kHintArea);
        // The first press must not betray the value, so the cell has no proof marks yet.
        QCOMPARE(p.window.board->picture().at(x, y).proofMarks, Mask{0});
        // The step is paid for at its first press; the later ones only tell more of it.
        QCOMPARE(p.window.hintsUsed(), 1);

        p.window.btn_Hint->click();
        // A string_view need not end in a zero byte, so its length is passed on with the pointer.
        const std::string_view name = ladder::facts(step->technique).name;
        QCOMPARE(p.status(), QStringLiteral("Tipp: %1 (%2)")
                                 .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                                      QString::fromStdString(ladder::numberText(step->tenths))));
        p.window.btn_Hint->click();
        QCOMPARE(p.status(), QStringLiteral("Tipp: %1").arg(QString::fromStdString(step->reason)));
        // The deduction shows the value both among the marks of the cell and among those that
        // carry the proof.
        QVERIFY(p.window.board->picture().at(x, y).proofMarks & bitOf(placed.value));
        QVERIFY(p.window.board->picture().at(x, y).marks & bitOf(placed.value));
        p.window.btn_Hint->click();  // the deduction again
        QCOMPARE(p.status(), QStringLiteral("Tipp: %1").arg(QString::fromStdString(step->reason)));
        // Four presses on the same step are still one hint.
        QCOMPARE(p.window.hintsUsed(), 1);
        QCOMPARE(p.entry(x, y), -1);  // told, not entered

        // Applying enters the told value at no further cost and drops the step, so that the next
        // press has to look for a new one.
        p.window.btn_Apply->click();
        QCOMPARE(p.entry(x, y), placed.value);
        QCOMPARE(p.window.hintsUsed(), 1);
        QVERIFY(!p.window.hintSteps().step());
        // The next press tells the next step, and counts.
        p.window.btn_Hint->click();
        QVERIFY(p.window.hintSteps().step());
        // The filled cell cannot be the target again, which shows that the step was worked out
        // from the new position.
        QVERIFY(p.window.hintSteps().step()->placements.front().cell != placed.cell);
        QCOMPARE(p.window.hintsUsed(), 2);
    }

    void hintSaysWhenTheLadderIsStuckOrTheSolutionUnknown() {
        {
            // The ladder finds no step on this grid. The message differs from the one for a puzzle
            // with several solutions, which is tried after it.
            Played p(boardOf(Kind::Sudoku, kEasterMonster));
            p.window.btn_Hint->click();
            QCOMPARE(p.status(), QStringLiteral("Die Logik kommt nicht weiter."));
            // A press that tells nothing is not counted.
            QCOMPARE(p.window.hintsUsed(), 0);
            // With no step at hand "Anwenden" has to do nothing, not even leave an entry in the
            // history.
            p.window.btn_Apply->click();
            QCOMPARE(p.window.game().history().size(), std::size_t{0});
        }
        Played p(boardOf(Kind::Sudoku, emptyLine(Kind::Sudoku)));
        p.window.btn_Hint->click();
        QCOMPARE(p.status(), QStringLiteral("Das Rätsel hat mehrere Lösungen."));
    }

    // "Lösungsweg" lists every step of the path from the givens and the rating, whatever was
    // entered since.
    void solvingPathListsEveryStepFromTheGivens() {
        Played p(boardOf(Kind::Sudoku, patternPuzzle()));
        // This entry fills one of the three open cells, yet the path must still have three steps,
        // as it starts from the givens.
        p.type(0, 0, QStringLiteral("1"));
        p.window.btn_SolvingPath->click();
        ui::SolvingPathWindow* path = p.window.solvingPathWindow();
        QVERIFY(path);
        QVERIFY(path->isVisible());
        QCOMPARE(path->stepList->count(), 3);
        // A line holds the number, the rating of the step, the name of the technique and then the
        // reason.
        QVERIFY(path->stepList->item(0)->text().startsWith(QStringLiteral("1. 1.0 Letzte freie Zelle: ")));
        QVERIFY(path->stepList->item(2)->text().startsWith(QStringLiteral("3. ")));
        QCOMPARE(path->ratingLabel->text(), QStringLiteral("Schwierigkeit: 1.0 leicht"));
        // The board window and the path window must show the same rating.
        QCOMPARE(p.window.ratingLabel->text(), QStringLiteral("Schwierigkeit: 1.0 leicht"));

        Played stuck(boardOf(Kind::Sudoku, kEasterMonster));
        stuck.window.btn_SolvingPath->click();
        ui::SolvingPathWindow* stuckPath = stuck.window.solvingPathWindow();
        // The steps found so far stay listed, and the last line says that there is no next one.
        QCOMPARE(stuckPath->stepList->item(stuckPath->stepList->count() - 1)->text(), QStringLiteral("Die Logik kommt nicht weiter."));
        // With no complete path there is no number to show, so the rating names the search
        // instead.
        QCOMPARE(stuckPath->ratingLabel->text(), QStringLiteral("Schwierigkeit: nur mit Suche"));
    }

    // "Neues Spiel" finds a puzzle of the level in the background and plays it; a search that
    // finds none says so.
    void newGameFindsAPuzzleOfTheChosenLevel() {
        Played p(boardOf(Kind::Sudoku, patternPuzzle()));
        p.window.btn_NewGame->click();
        // The same dialog object serves all three searches below, so what is set on it carries
        // over from one to the next.
        ui::NewGameDialog* dialog = p.window.newGameDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        dialog->ChB_Diagonal->setChecked(true);
        QCOMPARE(dialog->CB_Level->currentText(), QStringLiteral("leicht"));
        dialog->btn_Create->click();
        // The search runs in the background and the dialog closes itself on success, so the test
        // waits for that.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kSolutionWaitMs);
        QCOMPARE(p.status(), QStringLiteral("Neues Rätsel erstellt."));
        QVERIFY(p.window.puzzle()->diagonal);
        // The new puzzle needs its own solution search; before it ends the solution state says
        // nothing about this puzzle.
        QVERIFY(p.window.waitForSolution(kSolutionWaitMs));
        QCOMPARE(p.window.game().solutionState(), ui::SolutionState::Unique);
        // The rating may be absent, so it is checked before it is read.
        QVERIFY(p.window.rating());
        QCOMPARE(p.window.rating()->grade, ladder::Grade::Easy);

        // Cancelled at once: the dialog stays, the game too.
        const auto puzzle = p.window.puzzle();
        p.window.btn_NewGame->click();
        // The search must still be running when searching() is checked after the click, so the
        // last level and the last kind are chosen.
        dialog->CB_Level->setCurrentIndex(dialog->CB_Level->count() - 1);
        dialog->CB_Kind->setCurrentIndex(dialog->CB_Kind->count() - 1);
        dialog->btn_Create->click();
        QVERIFY(dialog->searching());
        // While a search runs, Cancel stops only the search and the dialog stays open; the second
        // click further down closes it.
        dialog->btn_Cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->searching(), kSolutionWaitMs);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->progressLabel->text(), QStringLiteral("Abgebrochen."));
        dialog->btn_Cancel->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(p.window.puzzle(), puzzle);

        // No time left: none found, and the status line says so.
        p.window.btn_NewGame->click();
        // With a limit of 0 ms the search ends without a result, whatever the level. The dialog
        // then closes as on success, and notFound() tells the two apart.
        dialog->setSearchLimit(std::chrono::milliseconds(0));
        dialog->btn_Create->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kSolutionWaitMs);
        QVERIFY(dialog->notFound());
        QCOMPARE(p.status(), QStringLiteral("Kein Rätsel dieser Stufe gefunden."));
        // The failed search leaves the puzzle on the board as it was.
        QCOMPARE(p.window.puzzle(), puzzle);
    }

    void hintMarksAWrongEntryBeforeAnythingElse() {
        Played p(boardOf(Kind::Sudoku, patternPuzzle()));
        p.type(2, 0, QStringLiteral("3"));  // right
        // Row 0 already holds a 9 at (8, 0), so this entry is both wrong and a clash.
        p.type(1, 0, QStringLiteral("9"));  // wrong, and a clash
        p.window.btn_Hint->click();
        // The message counts from 1 and names the row first: (1, 0) is row 1, column 2.
        QCOMPARE(p.status(), QStringLiteral("Falscher Eintrag: Zeile 1, Spalte 2."));
        QVERIFY(p.highlights(1, 0) & sheet::kWrong);
        // Only the wrong entry is marked; the right one beside it is not.
        QVERIFY(!(p.highlights(2, 0) & sheet::kWrong));
    }

    void followingHintsAndRevealingSolvesEveryKind_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("sudoku") << QStringLiteral("sudoku.txt");
        QTest::newRow("tetradoku") << QStringLiteral("tetradoku.txt");
        QTest::newRow("pentadoku") << QStringLiteral("pentadoku.txt");
        QTest::newRow("diagonal list") << QStringLiteral("diagonal-list.txt");
    }
    // Plays whole puzzles by the buttons alone: it asks for a hint and applies it, or reveals a
    // cell when the ladder is stuck, until the status line says solved. The test keeps its own
    // count and compares it with the reported hints at the end.
    void followingHintsAndRevealingSolvesEveryKind() {
        QFETCH(QString, file);
        Window w;
        w.open(example(file.toUtf8().constData()));
        // A copy of the session's board, to show at the end that playing did not touch it.
        const Board before = w.form.session().board;
        w.form.MenuSpielenBrett->trigger();
        ui::PlayWindow& pw = *w.form.playWindow();
        QVERIFY(pw.waitForSolution(kSolutionWaitMs));
        QCOMPARE(pw.game().solutionState(), ui::SolutionState::Unique);
        const int n = pw.game().size();
        int hints = 0;
        int revealed = 0;
        // The bound keeps a hint that makes no progress from looping forever: for n = 9 at most
        // 163 rounds, two per cell and one more.
        for (int step = 0; step <= 2 * n * n && !pw.statusText().startsWith(QStringLiteral("Gelöst!")); ++step) {
            pw.btn_Hint->click();
            // Revealing one cell can open the way for the ladder again, so the loop goes on with
            // hints afterwards.
            if (pw.statusText() == QStringLiteral("Die Logik kommt nicht weiter.")) {
                pw.btn_Reveal->click();
                ++revealed;
                continue;
            }
            QVERIFY2(pw.statusText().startsWith(QStringLiteral("Tipp: ")), qPrintable(pw.statusText()));
            // The step is copied before "Anwenden", which drops it from the window; the values are
            // compared from the copy.
            const std::optional<ladder::Step> told = pw.hintSteps().step();
            QVERIFY(told);
            ++hints;
            pw.btn_Apply->click();
            // Every value the hint places is the solution's.
            for (const ladder::CellValue& placed : told->placements)
                QCOMPARE(pw.game().cell(placed.cell % n, placed.cell / n).entry, pw.game().solutionValue(placed.cell % n, placed.cell / n));
        }
        // Every step told and every revealed cell counts.
        QVERIFY2(pw.statusText().startsWith(QStringLiteral("Gelöst! Zeit: ")), qPrintable(pw.statusText()));
        // The status must end with the test's own count, so neither a missed nor a doubled hint
        // gets through.
        QVERIFY2(pw.statusText().endsWith(QStringLiteral(", Tipps: %1").arg(hints + revealed)), qPrintable(pw.statusText()));
        QVERIFY(pw.game().complete());
        // Without this, a ladder that is stuck from the start would pass by revealing alone.
        QVERIFY(hints > 0);
        // Nothing of it reached the session.
        QVERIFY(w.form.session().board.KV == before.KV);
    }

    void revealFillsTheSelectedCellElseTheFirstOpenOne() {
        Played p(boardOf(Kind::Sudoku, patternPuzzle()));
        // The selected cell is filled although (0, 0) and (1, 0) come before it and are open too.
        p.window.select(2, 0);
        p.window.btn_Reveal->click();
        QCOMPARE(p.entry(2, 0), 2);
        p.window.select(5, 5);  // a given: the first open cell instead
        p.window.btn_Reveal->click();
        // (0, 0) is the first open cell from the top left; its value 1 is entry 0.
        QCOMPARE(p.entry(0, 0), 0);
        p.type(1, 0, QStringLiteral("7"));  // a wrong entry is replaced
        // Typing left (1, 0) selected, so the reveal acts on the wrong 7 and puts in the 2, entry
        // 1.
        p.window.btn_Reveal->click();
        QCOMPARE(p.entry(1, 0), 1);
        // Each of the three reveals counts as a hint, and the last of them solves the puzzle.
        QCOMPARE(p.status(), QStringLiteral("Gelöst! Zeit: 0:00, Tipps: 3"));
        p.window.btn_Reveal->click();
        QCOMPARE(p.status(), QStringLiteral("Kein Feld zum Aufdecken."));
    }

    void theBoardWindowKeepsItsOwnCopyAndStartsAfresh() {
        Window w;
        w.open(example("sudoku-list.txt"));
        const QStringList memo = w.memo();
        // A copy of the board: its open cells are looked up here, independent of what the window
        // does later.
        const Board before = w.form.session().board;
        w.form.show();
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        // Ctrl+B opens the board window, which does not exist before; the main window has to be
        // active for the shortcut.
        QTest::keyClick(&w.form, Qt::Key_B, Qt::ControlModifier);
        ui::PlayWindow* pw = w.form.playWindow();
        QVERIFY(pw);
        QVERIFY(pw->isVisible());
        int open = -1;
        // Finds the first open cell in reading order: i = 12 is column 12 % 9 = 3, row 12 / 9 = 1.
        // The loop ends as soon as one is found.
        for (int i = 0; i < 81 && open < 0; ++i)
            if (!before.isFilled(i % 9, i / 9)) open = i;
        pw->select(open % 9, open / 9);
        // The 5 need not be right; it only has to be a change that the session must not see.
        QTest::keyClicks(pw->board, QStringLiteral("5"));
        QCOMPARE(pw->game().cell(open % 9, open / 9).entry, 4);
        // In the session the same cell is still empty, -1, and the memo and the debug list are
        // unchanged as well.
        QCOMPARE(w.form.session().board.Arr[open % 9][open / 9].Value, -1);
        QCOMPARE(w.memo(), memo);
        QCOMPARE(w.debug(), QStringList());

        // Choosing puzzle 2 starts the copy afresh from its givens.
        w.form.SpEd_PuzzleNr->setValue(2);
        // The typed 5 was a step that could be undone; with the new puzzle the history starts
        // empty.
        QVERIFY(!pw->game().canUndo());
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                // Empty cells are compared too, as -1 on both sides, so no given of the former
                // puzzle can remain.
                QCOMPARE(pw->game().cell(x, y).given, w.form.session().board.Arr[x][y].Value);
                QCOMPARE(pw->game().cell(x, y).entry, -1);
            }
        // So does loading another kind.
        w.open(example("tetradoku.txt"));
        QCOMPARE(pw->game().kind(), Kind::Tetradoku);
        QCOMPARE(pw->board->picture().size, 16);
        // The same window object takes the new kind and changes its board from 9 to 16 cells.
        QCOMPARE(w.form.playWindow(), pw);
    }

    void savingAsPdfWritesTheChosenSheetsOrReportsTheError() {
        QTemporaryDir dir;
        Window w;
        w.open(example("sudoku-list.txt"));
        bool askedWithList = false;
        // Takes the place of the dialog that asks what to write, and records whether the caller
        // reported an open list. Both sheets are chosen.
        w.form.askSheetChoice = [&](QWidget*, bool listOpen) {
            askedWithList = listOpen;
            return std::make_optional(ui::SheetChoice{true, true});
        };
        const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
        // Gives the file dialog its answer beforehand, so the menu item runs without a user.
        w.chooser.answer(path);
        w.form.MenuSpielenPdf->trigger();
        QVERIFY(askedWithList);
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        // The six puzzles of the list fill one page, their solutions a second one.
        QProcess info;
        // pdfinfo has to be installed; if it cannot be started, the wait below fails the test.
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(20000));
        // The line break in the pattern ends the number, so 20 pages would not pass for 2.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
        QVERIFY(w.errors.messages.isEmpty());
        QCOMPARE(w.debug(), QStringList());

        // The folder "fehlt" does not exist, so the file cannot be written; the error has to name
        // it and appear exactly once.
        w.chooser.answer(dir.filePath(QStringLiteral("fehlt/blatt.pdf")));
        w.form.MenuSpielenPdf->trigger();
        QCOMPARE(w.errors.messages.size(), 1);
        QVERIFY(w.errors.messages.front().contains(QStringLiteral("blatt.pdf")));
    }

    void printingDrawsTheChosenSheetsOnThePrinter() {
        QTemporaryDir dir;
        Window w;
        w.open(example("tetradoku-list.txt"));
        // Puzzles without their solutions this time, which is why a single page is expected.
        w.form.askSheetChoice = [](QWidget*, bool) { return std::make_optional(ui::SheetChoice{true, false}); };
        const QString path = dir.filePath(QStringLiteral("gedruckt.pdf"));
        int asked = 0;
        // Takes the place of the print dialog: it turns the printer to a PDF file, whose text can
        // be read back, and returns true for a confirmed dialog.
        w.form.askPrinter = [&](QPrinter& printer, QWidget*) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        };
        w.form.MenuSpielenDrucken->trigger();
        QCOMPARE(asked, 1);
        // Both puzzles of the 16 x 16 list on one page, each captioned with its rating.
        QProcess text;
        // The "-" makes pdftotext write to its standard output, where the test reads the text.
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        DebugList debug;
        // The expected captions come from the session's own list, so number and rating are worked
        // out here again and not copied from the print.
        const std::vector<CollectedPuzzle> puzzles = listPuzzles(w.form.session(), false, debug);
        QCOMPARE(puzzles.size(), std::size_t{2});
        for (const CollectedPuzzle& puzzle : puzzles) {
            const QString caption = QStringLiteral("Rätsel #%1 – %2")
                                        .arg(puzzle.number)
                                        .arg(QString::fromStdString(ladder::ratingText(puzzleRating(puzzle.givens))));
            QVERIFY2(printed.contains(caption), qPrintable(caption + QStringLiteral(" in ") + printed));
        }
        // pdftotext ends every page with a form feed, so one of them means one page.
        QCOMPARE(printed.count(QLatin1Char('\f')), 1);

        // A cancelled choice asks for no printer.
        w.form.askSheetChoice = [](QWidget*, bool) { return std::optional<ui::SheetChoice>(); };
        // An empty choice stands for a cancelled dialog; the count of printer questions must stay
        // at 1.
        w.form.MenuSpielenDrucken->trigger();
        QCOMPARE(asked, 1);
    }

};

}  // namespace rastrix::test

// As the class is defined in this .cpp file, its meta-object code is brought in by the moc include
// below.
RASTRIX_UI_TEST(PlayWindowTest)
#include "play_window_test.moc"

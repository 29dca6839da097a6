// The board window as a player uses it: highlighting of the selection, marks by keys on a German
// keyboard, "Alle Notizen", marks taken from the peers on placement, the value palette, a cell's
// value menu, Tab stops and the focus frame, the command keys, tooltips, and marks readable at
// the window's size for each kind.

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QScrollArea>
#include <QtTest>
#include <set>

#include "board/value_chars.hpp"
#include "play_fixture.hpp"
#include "sheet/board_painter.hpp"
#include "ui/play/play_shortcuts.hpp"
#include "ui/play/play_window_size.hpp"
#include "ui/play/value_palette.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// The values no cell sharing a row, column, block (or, with the rule, a diagonal) with (x, y)
// holds, worked out from the board directly.
Mask valuesLeft(const ui::PlayGame& game, int x, int y) {
    const int n = game.size();
    const int bw = game.blockEdge();
    // Values count from 0, so n - 1 is the greatest: 8 stands for the digit 9 on a 9 x 9 board.
    Mask left = fullMask(n - 1);
    for (int cy = 0; cy < n; ++cy)
        for (int cx = 0; cx < n; ++cx) {
            // The cell itself is left out; otherwise a filled cell would rule out its own value.
            if (cx == x && cy == y) continue;
            // On a diagonal both cells must lie on the same one. With n = 9 the cell (4, 4) lies
            // on both, as 4 + 4 = 8, so it sees (8, 8) as well as (0, 8).
            const bool sees = cx == x || cy == y || (cx / bw == x / bw && cy / bw == y / bw) ||
                              (game.diagonal() && ((cx == cy && x == y) || (cx + cy == n - 1 && x + y == n - 1)));
            if (sees && game.cell(cx, cy).value() >= 0) left &= ~bitOf(game.cell(cx, cy).value());
        }
    return left;
}

// A key as a German keyboard delivers it: the key's code, the text it types and the modifiers.
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Code and text are passed separately because they need not follow from each other by the
    // rules of a US keyboard: Umschalt+1 arrives here as Key_Exclam with the text "!".
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, modifiers);
}

// Renders the widget afresh and reads one pixel. The point is in widget coordinates, which match
// image pixels at a device pixel ratio of 1.
QColor pixelAt(QWidget* widget, const QPointF& point) {
    return widget->grab().toImage().pixelColor(point.toPoint());
}

}  // namespace

// The tests open a Played window on a prepared board, drive it by keys, mouse or its commands, and
// read the outcome from game(), its history or the painted picture. Cells are given as (x, y),
// column first. Values count from 0, so the digit 5 on a 9 x 9 board is 4; an entry of -1 means
// the cell has none, and marks are a bit mask with bitOf(4) for that digit.
class BoardPlayTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UserDataFolder> userData_;

private slots:
    // Qt Test calls this before each test function and each of its data rows, so settings saved by
    // one run do not reach the next.
    void init() {
        userData_ = std::make_unique<UserDataFolder>();
        QVERIFY(userData_->isValid());
    }
    void cleanup() {
        // Qt Test calls cleanup() after a failed test too. The defaults are saved before the
        // folder object goes, which undoes what a test such as theWindowStartsWithTheSavedSettings
        // has stored.
        ui::PlaySettings{}.save();
        userData_.reset();
    }

    // The last two rows keep the diagonal rule on while the houses are off, to show that the
    // setting also silences the diagonals.
    void selectionLightsUpItsHousesAndItsValue_data() {
        QTest::addColumn<bool>("houses");
        QTest::addColumn<bool>("sameValue");
        QTest::addColumn<bool>("diagonal");
        QTest::newRow("both") << true << true << false;
        QTest::newRow("both, diagonal rule") << true << true << true;
        QTest::newRow("houses only") << true << false << false;
        QTest::newRow("same value only") << false << true << true;
        QTest::newRow("neither") << false << false << true;
    }
    void selectionLightsUpItsHousesAndItsValue() {
        QFETCH(bool, houses);
        QFETCH(bool, sameValue);
        QFETCH(bool, diagonal);
        // 5 at the centre and at (0, 1); (2, 6) has marks 5 and 6.
        Played p(boardOf(Kind::Sudoku, lineWith(Kind::Sudoku, {{4, 4, '5'}, {0, 1, '5'}}), diagonal), false);
        // Members not named in the braces take their default values, so this call sets the whole
        // group of settings and not just the two given.
        p.window.applySettings({.highlightHouses = houses, .highlightSameValue = sameValue});
        // The marks must be typed in notes mode, and the mode must be off again before the checks.
        // The cell then holds a 5 as a mark but has no value.
        p.window.ChB_Notes->setChecked(true);
        p.type(2, 6, QStringLiteral("56"));
        p.window.ChB_Notes->setChecked(false);
        p.window.select(4, 4);

        const auto has = [&](int x, int y, unsigned flag) { return (p.highlights(x, y) & flag) != 0; };
        QVERIFY(has(4, 4, sheet::kSelected));
        QCOMPARE(has(4, 0, sheet::kHouse), houses);  // column
        QCOMPARE(has(8, 4, sheet::kHouse), houses);  // row
        QCOMPARE(has(3, 5, sheet::kHouse), houses);  // block
        // (8, 8) and (0, 8) share no row, column or block with the centre, so the diagonal rule
        // alone can light them up.
        QCOMPARE(has(8, 8, sheet::kHouse), houses && diagonal);
        QCOMPARE(has(0, 8, sheet::kHouse), houses && diagonal);
        QVERIFY(!has(1, 2, sheet::kHouse));
        QCOMPARE(has(0, 1, sheet::kSameValue), sameValue);
        // A 5 among the marks does not give the cell the flag for the same value; that is for
        // cells whose value is 5.
        QVERIFY(!has(2, 6, sheet::kSameValue));
        // The picture carries the selected value separately: 4 for the digit 5, and -1 when there
        // is nothing to light up.
        QCOMPARE(p.window.board->picture().markedValue, sameValue ? 4 : -1);

        // An empty cell has no value to light up.
        p.window.select(1, 2);
        QVERIFY(!has(0, 1, sheet::kSameValue));
        QCOMPARE(p.window.board->picture().markedValue, -1);
    }

    void theWindowStartsWithTheSavedSettings() {
        ui::PlaySettings off;
        off.highlightHouses = false;
        off.removeMarksOnPlacement = false;
        // Saving has to come before the window is built, since this test is about what the window
        // reads at its start.
        off.save();
        Played p(boardOf(Kind::Sudoku, emptyLine(Kind::Sudoku)), false);
        QCOMPARE(p.window.settings(), off);
        p.window.select(4, 4);
        // Equal settings alone would not show that they take effect, so the highlighting is looked
        // at as well: (4, 0) is in the selected cell's column.
        QVERIFY(!(p.highlights(4, 0) & sheet::kHouse));
    }

    // The selected clashing cell keeps its red shade; the selection shows as a frame inside it.
    void aClashStaysVisibleUnderTheSelection() {
        Played p(boardOf(Kind::Sudoku, lineWith(Kind::Sudoku, {{4, 4, '5'}})), false);
        p.window.resize(620, 700);
        // The given 5 at (4, 4) is in the same column, so this entry clashes, and typing leaves
        // the cell selected.
        p.type(4, 0, QStringLiteral("5"));
        QVERIFY(p.highlights(4, 0) & sheet::kClash);
        QVERIFY(p.highlights(4, 0) & sheet::kSelected);
        const sheet::BoardGeometry g = p.window.board->geometryNow();
        const QRectF cell = g.cellRect(4, 0);
        // Width of the selection frame, needed to aim the two probes. With cells of 56 px it is 4
        // px: the first probe lies 14 px in from the corner, past the frame, and the second 4 px
        // in from the left edge, on it.
        const double frame = std::max(2.0, g.cellSize() / 14);
        const sheet::BoardColours colours = sheet::BoardColours::light();
        QCOMPARE(pixelAt(p.window.board, {cell.left() + 3 * frame + 2, cell.top() + 3 * frame + 2}), colours.clash);
        QCOMPARE(pixelAt(p.window.board, {cell.left() + frame, cell.center().y()}), colours.selectionFrame);
    }

    // Keys as a German keyboard sends them. A value's key with Alt toggles its mark; Umschalt
    // with a digit types a sign there, which is neither a value nor a command; Strg with a value
    // key does nothing to the cell.
    void germanKeysEnterOrMarkButNeverCommand_data() {
        // The columns entry and marks give the cell's state after the key. A row with -1 and 0
        // expects the key to change nothing at all.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entry");  // at (2, 3) afterwards
        QTest::addColumn<int>("marks");  // at (2, 3) afterwards
        const int none = Qt::NoModifier;
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("9x9 1") << int(Kind::Sudoku) << int(Qt::Key_1) << none << "1" << 0 << 0;
        QTest::newRow("9x9 Alt+1") << int(Kind::Sudoku) << int(Qt::Key_1) << alt << "1" << -1 << int(bitOf(0));
        QTest::newRow("9x9 Alt+9") << int(Kind::Sudoku) << int(Qt::Key_9) << alt << "9" << -1 << int(bitOf(8));
        QTest::newRow("9x9 Umschalt+1 types !") << int(Kind::Sudoku) << int(Qt::Key_Exclam) << shift << "!" << -1 << 0;
        QTest::newRow("9x9 Alt+Umschalt+1") << int(Kind::Sudoku) << int(Qt::Key_Exclam) << (alt | shift) << "!" << -1 << 0;
        QTest::newRow("9x9 Strg+1") << int(Kind::Sudoku) << int(Qt::Key_1) << ctrl << "" << -1 << 0;
        // AltGr arrives as GroupSwitchModifier and not as Alt, together with the sign it types;
        // neither an entry nor a mark may come of it.
        QTest::newRow("9x9 AltGr+7 types {") << int(Kind::Sudoku) << int(Qt::Key_BraceLeft) << int(Qt::GroupSwitchModifier) << "{" << -1 << 0;
        QTest::newRow("9x9 keypad 5") << int(Kind::Sudoku) << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << 4 << 0;
        QTest::newRow("9x9 Alt+keypad 5") << int(Kind::Sudoku) << int(Qt::Key_5) << int(Qt::AltModifier | Qt::KeypadModifier) << "5" << -1 << int(bitOf(4));
        QTest::newRow("9x9 Alt+A is no value") << int(Kind::Sudoku) << int(Qt::Key_A) << alt << "a" << -1 << 0;
        // On 16 x 16 boards the values start with the character 0, so 0 is value 0, a is 10 and F
        // is 15. On 9 x 9 boards the digit 1 is value 0.
        QTest::newRow("16x16 Alt+0") << int(Kind::Tetradoku) << int(Qt::Key_0) << alt << "0" << -1 << int(bitOf(0));
        QTest::newRow("16x16 Alt+a") << int(Kind::Tetradoku) << int(Qt::Key_A) << alt << "a" << -1 << int(bitOf(10));
        QTest::newRow("16x16 Umschalt+F") << int(Kind::Tetradoku) << int(Qt::Key_F) << shift << "F" << 15 << 0;
        QTest::newRow("16x16 Umschalt+0 types =") << int(Kind::Tetradoku) << int(Qt::Key_Equal) << shift << "=" << -1 << 0;
        // On 25 x 25 boards the values are the letters A to Y, numbered 0 to 24. Digits and Z are
        // therefore no values there, as the later rows check.
        QTest::newRow("25x25 Alt+y") << int(Kind::Pentadoku) << int(Qt::Key_Y) << alt << "y" << -1 << int(bitOf(24));
        QTest::newRow("25x25 Alt+Z is no value") << int(Kind::Pentadoku) << int(Qt::Key_Z) << alt << "z" << -1 << 0;
        QTest::newRow("25x25 Umschalt+Y") << int(Kind::Pentadoku) << int(Qt::Key_Y) << shift << "Y" << 24 << 0;
        QTest::newRow("25x25 Alt+1 is no value") << int(Kind::Pentadoku) << int(Qt::Key_1) << alt << "1" << -1 << 0;
    }
    void germanKeysEnterOrMarkButNeverCommand() {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, entry);
        QFETCH(int, marks);
        Played p(boardOf(Kind(kind), emptyLine(Kind(kind))), false);
        QVERIFY(p.active);
        p.window.select(2, 3);
        pressKey(p.window.board, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(p.entry(2, 3), entry);
        QCOMPARE(p.window.game().cell(2, 3).marks, Mask(marks));
        // Nothing else happened: one step at most, no mode switched, no message.
        QCOMPARE(p.window.game().history().size(), std::size_t(entry >= 0 || marks != 0 ? 1 : 0));
        QVERIFY(!p.window.ChB_Notes->isChecked());
        QVERIFY(!p.window.paused());
        QCOMPARE(p.window.hintsUsed(), 0);
    }

    // A shortcut Alt+A elsewhere in the window (a button's mnemonic) does not take the mark's key.
    void aMarkKeyComesBeforeAnAltShortcut() {
        Played p(boardOf(Kind::Tetradoku, emptyLine(Kind::Tetradoku)), false);
        // A window's shortcuts fire while it is active. Without that, the count of zero at the end
        // would prove nothing.
        QVERIFY(p.active);
        auto* mnemonic = new QAction(&p.window);
        mnemonic->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
        p.window.addAction(mnemonic);
        QSignalSpy triggered(mnemonic, &QAction::triggered);
        p.window.select(5, 5);
        p.window.board->setFocus();
        // Before a shortcut fires, Qt offers the key to the focus widget as a shortcut override.
        // The board must have the focus and claim the key there, or the action would take it and
        // no mark would appear.
        QTest::keyClick(p.window.board, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(p.window.game().cell(5, 5).marks, Mask{bitOf(10)});
        QCOMPARE(triggered.count(), 0);
    }

    void markModeKeysTurnTypedValuesIntoMarks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("modeKey");
        QTest::addColumn<QString>("value");
        QTest::newRow("9x9 Einfg") << int(Kind::Sudoku) << int(Qt::Key_Insert) << "7";
        QTest::newRow("16x16 F4") << int(Kind::Tetradoku) << int(Qt::Key_F4) << "c";
        QTest::newRow("25x25 Einfg") << int(Kind::Pentadoku) << int(Qt::Key_Insert) << "N";
    }
    void markModeKeysTurnTypedValuesIntoMarks() {
        QFETCH(int, kind);
        QFETCH(int, modeKey);
        QFETCH(QString, value);
        Played p(boardOf(Kind(kind), emptyLine(Kind(kind))), false);
        QVERIFY(p.active);
        // The expected value is looked up by the capital letter, while the text is typed as given.
        // The small c thus also checks that case does not matter: it has to give 12, like C.
        const int v = *charValue(Kind(kind), value.at(0).toUpper().toLatin1());
        p.key(Qt::Key(modeKey));
        QVERIFY(p.window.ChB_Notes->isChecked());
        p.type(1, 1, value);
        QCOMPARE(p.entry(1, 1), -1);
        QCOMPARE(p.window.game().cell(1, 1).marks, Mask{bitOf(v)});
        // The same key switches the mode off again. The value typed next goes into the cell that
        // already has the mark and must now become its entry.
        p.key(Qt::Key(modeKey));
        QVERIFY(!p.window.ChB_Notes->isChecked());
        p.type(1, 1, value);
        QCOMPARE(p.entry(1, 1), v);
    }

    void commandKeysRunTheirCommandsAndNoneIsAValue() {
        // The table: no bare key and no Umschalt+key that types a value of any kind.
        for (const ui::PlayShortcut& s : ui::kPlayShortcuts)
            for (const QKeySequence& keys : ui::keysOf(s.command)) {
                QCOMPARE(keys.count(), 1);
                const QKeyCombination combination = keys[0];
                // Combinations with a modifier other than Umschalt are passed over; the rule
                // checked here is about keys that type a character by themselves.
                if ((combination.keyboardModifiers() & ~Qt::ShiftModifier) != Qt::NoModifier) continue;
                // Qt's codes for ASCII characters equal the characters, while function keys lie
                // far above them. Without the limit of 0x7f below, the cast to char would cut
                // Key_F5 (0x01000034) down to the character 4 and report a false conflict.
                const int key = combination.key();
                for (Kind kind : {Kind::Sudoku, Kind::Tetradoku, Kind::Pentadoku})
                    QVERIFY2(key > 0x7f || !charValue(kind, static_cast<char>(key)), s.keys);
            }

        Played p(boardOf(Kind::Sudoku, patternPuzzle()));
        QVERIFY(p.active);
        p.key(Qt::Key_F6);
        QVERIFY(p.status().startsWith(QStringLiteral("Tipp: ")));
        QCOMPARE(p.window.hintsUsed(), 1);
        // A wrong value on purpose: the solution has another digit at (0, 0), so the check that
        // follows has one entry to report.
        p.type(0, 0, QStringLiteral("3"));
        p.key(Qt::Key_F5);
        QCOMPARE(p.status(), QStringLiteral("1 Eintrag weicht von der Lösung ab."));
        // The undo takes back the entry itself, which shows that the check run in between added no
        // step of its own to the history.
        QTest::keyClick(&p.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(p.entry(0, 0), -1);
        QTest::keyClick(&p.window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(p.entry(0, 0), 2);
        p.key(Qt::Key_F9);
        QCOMPARE(p.window.game().cell(1, 0).marks, Mask{bitOf(1)});  // 1 is in its column, 3 at (0, 0)
        p.key(Qt::Key_F8);
        QVERIFY(p.window.paused());
        // The second press ends the pause, so that the commands after it meet a running game.
        p.key(Qt::Key_F8);
        p.window.select(1, 0);
        p.key(Qt::Key_F7);
        // The revealed value is 1, the digit 2, and agrees with the one mark that F9 left in this
        // cell.
        QCOMPARE(p.entry(1, 0), 1);

        // Tooltips name the keys.
        QVERIFY(p.window.btn_Check->toolTip().contains(QKeySequence(Qt::Key_F5).toString(QKeySequence::NativeText)));
        QVERIFY(p.window.btn_Hint->toolTip().contains(QKeySequence(Qt::Key_F6).toString(QKeySequence::NativeText)));
        QVERIFY(p.window.ChB_Notes->toolTip().contains(QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText)));
        QVERIFY(ui::playKeysText().contains(QStringLiteral("Alt+Wert")));
    }

    void allMarksGivesEveryEmptyCellItsValuesAsOneStep_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("diagonal");
        QTest::newRow("9x9") << int(Kind::Sudoku) << false;
        QTest::newRow("9x9 diagonal") << int(Kind::Sudoku) << true;
        QTest::newRow("16x16") << int(Kind::Tetradoku) << false;
    }
    void allMarksGivesEveryEmptyCellItsValuesAsOneStep() {
        QFETCH(int, kind);
        QFETCH(bool, diagonal);
        Played p(boardOf(Kind(kind), lineWith(Kind(kind), {{0, 0, '1'}, {4, 4, '2'}, {3, 5, '3'}, {8, 1, '4'}}), diagonal), false);
        p.type(6, 6, QStringLiteral("5"));
        p.window.ChB_Notes->setChecked(true);
        p.type(2, 7, QStringLiteral("9"));  // replaced by the cell's values
        p.window.ChB_Notes->setChecked(false);
        const std::size_t steps = p.window.game().history().size();
        p.window.btn_AllMarks->click();
        // However many cells are filled with marks, the command counts as one step, so that one
        // undo can take it back.
        QCOMPARE(p.window.game().history().size(), steps + 1);
        const int n = p.window.game().size();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const ui::PlayCell& c = p.window.game().cell(x, y);
                // Cells with a value must have no marks; the others are compared with
                // valuesLeft(), which reads the board without using the window's own marks.
                QCOMPARE(c.marks, c.value() >= 0 ? Mask{0} : valuesLeft(p.window.game(), x, y));
            }
        // Looked up by character because the numbers depend on the kind: the digit 5 is value 4 on
        // a 9 x 9 board and 5 on a 16 x 16 board.
        const int five = *charValue(Kind(kind), '5');
        const int seven = *charValue(Kind(kind), '7');
        QCOMPARE(p.window.game().cell(6, 6).entry, five);
        // The marks are the player's own: one more goes off by key.
        const Mask before = p.window.game().cell(1, 1).marks;
        // The board holds no 7, so that mark must be present here. Otherwise the key below would
        // set it instead of removing it.
        QVERIFY(before & bitOf(seven));
        p.window.select(1, 1);
        pressKey(p.window.board, Qt::Key_7, Qt::AltModifier, QStringLiteral("7"));
        QCOMPARE(p.window.game().cell(1, 1).marks, Mask(before & ~bitOf(seven)));
        // The first undo brings back the single mark, the second takes back the whole command.
        // After that (1, 1) is empty again and (2, 7) has the 9 typed by hand, which the command
        // had replaced.
        p.window.undo();
        p.window.undo();
        QCOMPARE(p.window.game().cell(1, 1).marks, Mask{0});
        QCOMPARE(p.window.game().cell(2, 7).marks, Mask{bitOf(*charValue(Kind(kind), '9'))});
    }

    void placingAValueTakesItFromItsPeersMarks_data() {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("diagonal");
        QTest::newRow("on") << true << false;
        QTest::newRow("on, diagonal rule") << true << true;
        // The diagonal rule is on in this row, so even the peer on the diagonal must keep its
        // marks when the setting is off.
        QTest::newRow("off") << false << true;
    }
    void placingAValueTakesItFromItsPeersMarks() {
        QFETCH(bool, remove);
        QFETCH(bool, diagonal);
        Played p(boardOf(Kind::Sudoku, emptyLine(Kind::Sudoku), diagonal), false);
        if (!remove) p.window.applySettings({.removeMarksOnPlacement = false});
        // Marks 5 and 6 in the centre's column, row, block, on its diagonal, and elsewhere.
        const std::vector<std::pair<int, int>> marked = {{4, 0}, {0, 4}, {3, 5}, {8, 8}, {1, 2}};
        p.window.ChB_Notes->setChecked(true);
        for (const auto& [x, y] : marked) p.type(x, y, QStringLiteral("56"));
        p.window.ChB_Notes->setChecked(false);
        const std::size_t steps = p.window.game().history().size();
        p.type(4, 4, QStringLiteral("5"));
        // Taking the marks from the peers belongs to the same step as the entry, which is what
        // lets a single undo restore both.
        QCOMPARE(p.window.game().history().size(), steps + 1);
        const auto marks = [&](int x, int y) { return p.window.game().cell(x, y).marks; };
        const Mask both = bitOf(4) | bitOf(5);
        for (const auto& [x, y] : marked) {
            // (4, 0), (0, 4) and (3, 5) are peers in each row of the table, (8, 8) just with the
            // diagonal rule, and (1, 2) is none. The other diagonal needs no term, because (3, 5),
            // the one marked cell on it, already shares the centre's block.
            const bool peer = x == 4 || y == 4 || (x / 3 == 1 && y / 3 == 1) || (diagonal && x == y);
            // Of the marks 5 and 6 a peer keeps the 6, which is bitOf(5).
            QCOMPARE(marks(x, y), remove && peer ? Mask{bitOf(5)} : both);
        }
        // One undo takes the value back and gives the marks back.
        QTest::keyClick(&p.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(p.entry(4, 4), -1);
        for (const auto& [x, y] : marked) QCOMPARE(marks(x, y), both);
        QTest::keyClick(&p.window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(p.entry(4, 4), 4);
        // Redoing must repeat the removal of the marks as well, not just the entry.
        QCOMPARE(marks(4, 0), remove ? Mask{bitOf(5)} : both);
    }

    void thePaletteEntersOnClickAndMarksOnRightClick_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::newRow("9x9") << int(Kind::Sudoku) << "9";
        QTest::newRow("16x16") << int(Kind::Tetradoku) << "A";
        QTest::newRow("25x25") << int(Kind::Pentadoku) << "Y";
    }
    void thePaletteEntersOnClickAndMarksOnRightClick() {
        QFETCH(int, kind);
        QFETCH(QString, value);
        Played p(boardOf(Kind(kind), emptyLine(Kind(kind))), false);
        ui::ValuePalette* palette = p.window.valuePalette;
        // One button per value: 9, 16 or 25, and button(v) is found by the value counted from 0.
        QCOMPARE(palette->count(), edgeOf(Kind(kind)));
        const int v = *charValue(Kind(kind), value.at(0).toLatin1());
        QToolButton* button = palette->button(v);
        QCOMPARE(button->text(), value);
        QVERIFY(button->isVisible());
        QVERIFY(!palette->geometry().intersects(p.window.board->geometry()));

        p.window.select(3, 2);
        // The right click comes first because the cell must still be without an entry afterwards;
        // the left click then enters the same value over the mark.
        QTest::mouseClick(button, Qt::RightButton);
        QCOMPARE(p.window.game().cell(3, 2).marks, Mask{bitOf(v)});
        QCOMPARE(p.entry(3, 2), -1);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(p.entry(3, 2), v);
    }

    void aRightClickOnACellOffersTheValuesTheRulesAllow() {
        // Row 0 holds 1 .. 8 but not at (8, 0): only 9 is left there.
        Played p(boardOf(Kind::Sudoku, lineWith(Kind::Sudoku, {{0, 0, '1'}, {1, 0, '2'}, {2, 0, '3'}, {3, 0, '4'},
                                                               {4, 0, '5'}, {5, 0, '6'}, {6, 0, '7'}, {7, 0, '8'}})),
                 false);
        QStringList offered;
        QString pick = QStringLiteral("enterValue_9");
        // Notes what the menu offers and picks the action named `pick`, if any; closes it always.
        const auto answerMenu = [&] {
            // The menu is not reachable through the window's members here, so it is taken as the
            // popup currently open.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            offered.clear();
            if (!menu) return;
            // Separators and entries that open a submenu are left out, so that offered holds just
            // the texts that can be chosen directly.
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && !a->menu()) offered << a->text();
            // findChild() also looks below the direct children, so an action inside a submenu can
            // be picked by its name.
            if (auto* chosen = menu->findChild<QAction*>(pick)) chosen->trigger();
            menu->close();
        };
        const auto rightClick = [&](int x, int y) {
            // Queued before the click: a menu with an event loop of its own keeps mouseClick()
            // from returning until it is closed, so the answer has to come from inside that loop.
            QTimer::singleShot(0, &p.window, answerMenu);
            const QPoint at = p.window.board->geometryNow().cellRect(x, y).center().toPoint();
            QTest::mouseClick(p.window.board, Qt::RightButton, Qt::NoModifier, at);
        };
        rightClick(8, 0);
        QCOMPARE(offered, QStringList{QStringLiteral("9")});
        QCOMPARE(p.entry(8, 0), 8);
        // The right click has also moved the selection to the cell it hit.
        QCOMPARE(p.window.selected(), std::make_optional(std::make_pair(8, 0)));

        pick.clear();
        rightClick(3, 4);  // column 3 holds 4
        // Row 4 and the middle block are empty, so the 4 at the top of column 3 is the one value
        // ruled out: 9 - 1 = 8.
        QCOMPARE(offered.size(), 8);
        QVERIFY(!offered.contains(QStringLiteral("4")));
        QCOMPARE(p.entry(3, 4), -1);
        pick = QStringLiteral("toggleMark_5");
        rightClick(8, 4);
        QCOMPARE(p.window.game().cell(8, 4).marks, Mask{bitOf(4)});
        QCOMPARE(p.entry(8, 4), -1);
    }

    void tabReachesEveryControlAndTheBoardShowsItsFocus() {
        Played p(boardOf(Kind::Sudoku, emptyLine(Kind::Sudoku)), false);
        QVERIFY(p.active);
        p.type(0, 0, QStringLiteral("1"));
        p.type(1, 0, QStringLiteral("2"));
        p.window.undo();  // Rückgängig and Wiederholen both enabled
        p.window.board->setFocus(Qt::TabFocusReason);
        QVERIFY(p.window.board->hasFocus());
        std::set<QWidget*> reached;
        // The board has the focus at the start, hence the exception for i == 0. The loop ends when
        // Tab comes back to the board; the limit of 60 keeps it from running forever if the focus
        // gets stuck elsewhere.
        for (int i = 0; i < 60 && (i == 0 || QApplication::focusWidget() != p.window.board); ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), p.window.board);
        const std::vector<QWidget*> controls = {p.window.btn_Check, p.window.btn_Hint, p.window.btn_Reveal,
                                                p.window.btn_Undo, p.window.btn_Redo, p.window.btn_Reset,
                                                p.window.btn_StartOver, p.window.btn_Pause, p.window.ChB_Notes,
                                                p.window.ChB_Candidates, p.window.btn_AllMarks,
                                                p.window.valuePalette->button(0), p.window.valuePalette->button(8)};
        // Disabled buttons are skipped by Tab, which is why the moves above had to leave both undo
        // and redo something to do.
        for (QWidget* control : controls) QVERIFY2(reached.count(control), qPrintable(control->objectName()));

        // With the focus the board has a frame; arrow keys move the selection.
        const sheet::BoardGeometry g = p.window.board->geometryNow();
        // A point 5 px left of the grid and half way down, where the focus frame is painted. The
        // same point must lose the highlight colour once btn_Check has the focus.
        const QPointF besideBoard(g.square().left() - 5, g.square().center().y());
        QCOMPARE(pixelAt(p.window.board, besideBoard), p.window.board->palette().color(QPalette::Highlight));
        p.window.select(2, 2);
        QTest::keyClick(p.window.board, Qt::Key_Down);
        QCOMPARE(p.window.selected(), std::make_optional(std::make_pair(2, 3)));
        p.window.btn_Check->setFocus(Qt::TabFocusReason);
        QVERIFY(pixelAt(p.window.board, besideBoard) != p.window.board->palette().color(QPalette::Highlight));
    }

    void everyControlOfBothWindowsHasAGermanTooltip() {
        Played p(boardOf(Kind::Sudoku, emptyLine(Kind::Sudoku)), false);
        Window w;
        for (QWidget* top : std::initializer_list<QWidget*>{&p.window, &w.form})
            for (QWidget* control : top->findChildren<QWidget*>()) {
                // The kinds of widget a user can operate or read a state from, plus the board,
                // which is a widget of the program's own. Labels and plain containers need no
                // tooltip.
                const bool isControl = qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
                                       qobject_cast<QAbstractScrollArea*>(control) || qobject_cast<QProgressBar*>(control) ||
                                       control == p.window.board;
                // A scroll area that holds other controls is a container, not a control.
                if (!isControl || control->parentWidget() == nullptr || qobject_cast<QAbstractScrollArea*>(control->parentWidget()) ||
                    qobject_cast<QScrollArea*>(control))
                    continue;
                // Qt gives names with this prefix to parts it creates inside its own widgets; they
                // are not controls of these windows.
                if (control->objectName().startsWith(QLatin1String("qt_"))) continue;
                QVERIFY2(!control->toolTip().isEmpty(), qPrintable(top->objectName() + QLatin1Char('/') + control->objectName()));
            }
    }

    // At the size the window takes for the kind on a 1920 x 1080 screen (less a 40 px panel), the
    // capitals of the marks are this tall at least; and marks grow with the cell.
    void marksStayReadableAtTheWindowSizeOfEachKind_data() {
        // leastCap is in pixels. The largest kind has the most marks to fit into a cell and gets
        // the lower limit.
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("leastCap");
        QTest::newRow("9x9") << int(Kind::Sudoku) << 7.0;
        QTest::newRow("16x16") << int(Kind::Tetradoku) << 7.0;
        QTest::newRow("25x25") << int(Kind::Pentadoku) << 6.0;
    }
    void marksStayReadableAtTheWindowSizeOfEachKind() {
        QFETCH(int, kind);
        QFETCH(double, leastCap);
        const QSize screen(1920, 1080 - 40);
        Played p(boardOf(Kind(kind), emptyLine(Kind(kind))), false);
        const QSize size = ui::playWindowSize(Kind(kind), screen);
        QVERIFY(size.width() <= screen.width() && size.height() + 30 <= screen.height());
        p.window.resize(size);
        // Applies the layout at once, so that geometryNow() measures the board at its final size
        // and not at the one before the resize.
        p.window.layout()->activate();
        // A minimum size larger than the computed one would override the resize, and the
        // measurements below would then be for another window size.
        QCOMPARE(p.window.size(), size);
        const double cell = p.window.board->geometryNow().cellSize();
        const int blockEdge = p.window.game().blockEdge();
        const std::optional<QFont> font = sheet::markFont(cell, blockEdge);
        // markFont() may return no font, so this is checked before the value is used.
        QVERIFY(font);
        const double cap = QFontMetricsF(*font).capHeight();
        // Logs the measured sizes, so that the distance to the limit can be read from a passing
        // run too.
        qInfo("%dx%d in %dx%d: cell %.1f px, mark cap height %.2f px", edgeOf(Kind(kind)), edgeOf(Kind(kind)),
              size.width(), size.height(), cell, cap);
        QVERIFY2(cap >= leastCap, qPrintable(QString::number(cap)));
        // With twice the cell size the capitals must be taller, which rules out a font of fixed
        // size that happens to meet the limit.
        QVERIFY(QFontMetricsF(*sheet::markFont(2 * cell, blockEdge)).capHeight() > cap);
        // The palette and every button lie inside the window.
        for (QWidget* control : p.window.findChildren<QAbstractButton*>())
            if (control->isVisible())
                QVERIFY2(p.window.rect().contains(QRect(control->mapTo(&p.window, QPoint(0, 0)), control->size())),
                         qPrintable(control->objectName()));
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(BoardPlayTest)
#include "board_play_test.moc"

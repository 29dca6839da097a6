// The main window at start: every control with its name, place, caption and state, the menu,
// the tab order, and how the window grows: the board text and the lists take the room, the
// other controls stay put.

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

#include "ui/pictures.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// Places within a group box are given in its client area, which starts 2 pixels in from the
// left and 16 below the top of the box.
const QPoint kGroupClient(2, 16);

// One expected control: its object name, the object name of its direct parent, its place within
// that parent and its caption. Captions are UTF-8 bytes, because several contain umlauts, and must
// be read with fromUtf8.
struct Place {
    const char* name;
    const char* parent;
    QRect rect;
    const char* caption;  // nullptr: none to check
};

// Each rectangle is x, y, width, height, measured from the parent and not from the window. For
// children of a group box it counts from the client area, so Label3 at (8, 4) lies at (10, 20) in
// Qt's own geometry. A control added here is checked without further code.
const Place kPlaces[] = {
    {"Memo1", "client", {8, 8, 264, 512}, nullptr},
    {"Panel1", "client", {280, 8, 554, 512}, nullptr},
    {"GroupBox1", "Panel1", {6, 8, 372, 120}, "Rätsellöser"},
    {"Label3", "GroupBox1", {8, 4, 74, 14}, "Rätselauswahl:"},
    {"SpEd_PuzzleNr", "GroupBox1", {88, 0, 61, 21}, nullptr},
    {"Label4", "GroupBox1", {160, 4, 90, 14}, "Rätsel in der Liste:"},
    {"L_CntPuzzles", "GroupBox1", {257, 4, 7, 14}, "1"},
    {"Label1", "GroupBox1", {8, 28, 72, 14}, "Einzelroutinen:"},
    {"btn_Block", "GroupBox1", {88, 24, 48, 22}, "Block"},
    {"btn_RowCol", "GroupBox1", {136, 24, 80, 22}, "Zeilen/Spalten"},
    {"btn_Twin", "GroupBox1", {216, 24, 72, 22}, "Doppelpaar"},
    {"btn_ShowArray", "GroupBox1", {296, 24, 67, 22}, "ShowArray"},
    {"Panel2", "GroupBox1", {0, 51, 368, 3}, nullptr},
    {"btn_Autosolve", "GroupBox1", {8, 64, 64, 22}, "AutoSolver"},
    {"RB_logic", "GroupBox1", {88, 64, 101, 17}, "rein logisch lösen"},
    {"RB_backtrack", "GroupBox1", {88, 80, 112, 17}, "Backtracker nutzen"},
    {"ChB_SolveList", "GroupBox1", {216, 61, 92, 17}, "komplette Liste"},
    {"ChB_autoSave", "GroupBox1", {216, 80, 115, 17}, "Lösungen speichern"},
    {"GroupBox2", "Panel1", {384, 8, 164, 120}, "Hilfsanzeigen"},
    {"btn_ShowCand", "GroupBox2", {8, 0, 120, 22}, "Kandidaten anzeigen"},
    {"btn_clrDebuglist", "GroupBox2", {8, 24, 112, 22}, "Debugliste löschen"},
    {"ChB_SaveProtection", "GroupBox2", {8, 48, 106, 17}, "Schreibschutz aus"},
    {"ListBox1", "Panel1", {6, 136, 542, 369}, nullptr},
};

// Turns Qt's geometry into the coordinates of kPlaces. Qt measures from the outer corner of a
// group box, so the offset of its client area is taken off: (10, 20) becomes (8, 4). For other
// parents the geometry is returned unchanged.
QRect placeInParent(const QWidget* w) {
    QRect r = w->geometry();
    if (qobject_cast<const QGroupBox*>(w->parentWidget())) r.translate(-kGroupClient);
    return r;
}

// Buttons, check boxes and radio buttons share the base class QAbstractButton and are covered by
// the first case. A widget of another kind gives an empty string, which is why rows without a
// caption hold nullptr and skip the comparison.
QString captionOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

}  // namespace

// The tests compare a freshly built window with fixed tables and numbers, then resize it and
// compare again. Those that measure places first show the window and wait until it is exposed, and
// after a resize they process the pending events, so that the layout has settled before geometry
// or font is read. The client area of 843 x 529 is the base of the figures: growth is calculated
// from it, and the window must not become smaller.
class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void controlsHaveTheirNamesPlacesAndCaptions() {
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Rastrix v0.7"));
        QCOMPARE(w.form.pos(), QPoint(244, 127));
        QCOMPARE(w.form.centralWidget()->size(), QSize(843, 529));

        for (const Place& p : kPlaces) {
            auto* widget = w.form.findChild<QWidget*>(QLatin1String(p.name));
            // A failed check returns from the test method, so a control that is missing is
            // reported by name and not dereferenced below.
            QVERIFY2(widget, p.name);
            QCOMPARE(widget->parentWidget()->objectName(), QLatin1String(p.parent));
            QRect place = placeInParent(widget);
            // The puzzle count's label grows with its text, from the left.
            if (widget == w.form.L_CntPuzzles && place.width() >= p.rect.width()) place.setWidth(p.rect.width());
            QCOMPARE(place, p.rect);
            if (p.caption) QCOMPARE(captionOf(widget), QString::fromUtf8(p.caption));
        }
    }

    void startsWithTheEmptyBoardAndDefaultOptions() {
        Window w;
        QCOMPARE(w.memo(), emptyView9());
        // Disabled and read-only are separate states: the check box for the write protection
        // switches the first, while the second keeps the text from being edited even when the memo
        // is enabled.
        QVERIFY(!w.form.Memo1->isEnabled());
        QVERIFY(w.form.Memo1->isReadOnly());
        QCOMPARE(w.form.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(w.form.Memo1->font().pixelSize(), 13);

        QCOMPARE(w.form.SpEd_PuzzleNr->value(), 1);
        QCOMPARE(w.form.SpEd_PuzzleNr->minimum(), 1);
        QCOMPARE(w.form.SpEd_PuzzleNr->maximum(), 1);
        QCOMPARE(w.form.ListBox1->count(), 0);
        QVERIFY(w.form.RB_logic->isChecked());
        QVERIFY(!w.form.RB_backtrack->isChecked());
        for (QCheckBox* box : {w.form.ChB_SolveList, w.form.ChB_autoSave, w.form.ChB_SaveProtection})
            QVERIFY(!box->isChecked());
        // The window is not shown in this test, so isVisible would be false for any control.
        // isHidden tells whether the control itself is hidden.
        QVERIFY(w.form.ProgressBar1->isHidden());
        QVERIFY(w.form.btn_Cancel->isHidden());
    }

    void menuHasItsItemsShortcutsAndPictures() {
        Window w;
        const QList<QAction*> menus = w.form.MainMenu1->actions();
        QCOMPARE(menus.size(), 4);
        QCOMPARE(menus[0]->text(), QStringLiteral("&Datei"));
        QCOMPARE(menus[1]->text(), QStringLiteral("&Extras"));
        QCOMPARE(menus[2]->text(), QStringLiteral("&Spielen"));
        QCOMPARE(menus[3]->text(), QStringLiteral("Hilfe"));

        // One expected menu entry: the action, the menu that must contain it, and its properties.
        // The flag tells whether the entry has a picture, and it is checked in both directions, so
        // an unexpected picture fails too.
        struct Item {
            QAction* action;
            QMenu* menu;
            const char* name;
            const char* caption;
            QKeySequence shortcut;
            bool picture;
        };
        // A submenu appears in its parent menu through its menuAction, so that action stands here
        // for MenuSpielenWeiter.
        const Item items[] = {
            {w.form.MenuDateiLaden, w.form.MenuItem1, "MenuDateiLaden", "&Laden", QKeySequence(QStringLiteral("Ctrl+O")), true},
            {w.form.MenuDateiSpeichern, w.form.MenuItem1, "MenuDateiSpeichern", "&Speichern unter", QKeySequence(QStringLiteral("Ctrl+S")), true},
            {w.form.MenuItem4, w.form.MenuItem1, "MenuItem4", "", {}, false},
            {w.form.MenuDateiBeenden, w.form.MenuItem1, "MenuDateiBeenden", "&Beenden", {}, true},
            {w.form.MenuExtrasNewSudoku, w.form.MenuItem3, "MenuExtrasNewSudoku", "&Sudoku erstellen", {}, false},
            {w.form.MenuExtrasNewTetradoku, w.form.MenuItem3, "MenuExtrasNewTetradoku", "&Tetradoku erstellen", {}, false},
            {w.form.MenuExtrasNewPentadoku, w.form.MenuItem3, "MenuExtrasNewPentadoku", "&Pentadoku erstellen", {}, false},
            {w.form.MenuSpielenBrett, w.form.MenuSpielen, "MenuSpielenBrett", "&Spielbrett", QKeySequence(QStringLiteral("Ctrl+B")), false},
            {w.form.MenuSpielenWeiter->menuAction(), w.form.MenuSpielen, "MenuSpielenWeiter", "&Weiterspielen", {}, false},
            {w.form.MenuSpielenDrucken, w.form.MenuSpielen, "MenuSpielenDrucken", "&Drucken…", QKeySequence(QStringLiteral("Ctrl+P")), false},
            {w.form.MenuSpielenPdf, w.form.MenuSpielen, "MenuSpielenPdf", "Als &PDF speichern…", {}, false},
            {w.form.MenuHelp, w.form.MenuItem2, "MenuHelp", "&Hilfe", QKeySequence(Qt::Key_F1), true},
            {w.form.MenuAbout, w.form.MenuItem2, "MenuAbout", "&Über", {}, true},
        };
        for (const Item& item : items) {
            QCOMPARE(item.action->objectName(), QLatin1String(item.name));
            QCOMPARE(item.action->text(), QString::fromUtf8(item.caption));
            QCOMPARE(item.action->shortcut(), item.shortcut);
            QCOMPARE(!item.action->icon().isNull(), item.picture);
            QVERIFY(item.menu->actions().contains(item.action));
        }
        // The submenu has to be the second entry, right behind the game board; the loop above
        // proves only that it is somewhere in the menu.
        QCOMPARE(w.form.MenuSpielen->actions().indexOf(w.form.MenuSpielenWeiter->menuAction()), 1);
        QVERIFY(w.form.MenuHelp->isEnabled());
        QVERIFY(w.form.MenuItem4->isEnabled());
        for (QAction* item : w.form.MenuItem3->actions()) QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        QVERIFY(w.form.MenuAbout->isEnabled());
    }

    // A fresh machine has no icon theme: the pictures come from the program's resources, drawn
    // for it, and not the toolkit's stand-ins (a black cross on "&Beenden").
    void menuPicturesComeWithTheProgram() {
        // Theme name and search paths are settings of the whole program, shared by the tests that
        // run later, so they are kept here and set again at the end.
        const QString theme = QIcon::themeName();
        const QStringList themePaths = QIcon::themeSearchPaths();
        // The theme is switched off before the window is created, so that its menu is already
        // built without one.
        QIcon::setThemeName(QString());
        QIcon::setThemeSearchPaths({});
        Window w;
        const std::pair<QAction*, const char*> items[] = {
            {w.form.MenuDateiLaden, "document-open"}, {w.form.MenuDateiSpeichern, "document-save-as"},
            {w.form.MenuDateiBeenden, "application-exit"}, {w.form.MenuHelp, "help-contents"},
            {w.form.MenuAbout, "help-about"},
        };
        // Collects the pixels of the pictures, so that two entries sharing the same picture would
        // show as a smaller set.
        QSet<QByteArray> distinct;
        for (const auto& [action, name] : items) {
            for (int size : {16, 32}) {
                // The resource name is made of picture and size, for example
                // ":/menu/document-open-16.png".
                const QImage drawn(QStringLiteral(":/menu/%1-%2.png").arg(QLatin1String(name)).arg(size));
                QVERIFY2(!drawn.isNull(), name);
                QCOMPARE(drawn.size(), QSize(size, size));
                // A picture may be open in the middle, so a second point halfway to the left edge
                // counts as well: at size 16 the points are (8, 8) and (4, 8), and one of them
                // must not be fully transparent.
                QVERIFY2(qAlpha(drawn.pixel(size / 2, size / 2)) > 0 || qAlpha(drawn.pixel(size / 4, size / 2)) > 0, name);
                // Pixmaps hold premultiplied colours: compared in that form.
                const QImage shown = action->icon().pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                const QImage expected = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QVERIFY2(shown == expected, name);
                // This QByteArray constructor copies the pixels, so the entry outlives the image,
                // which ends with this pass of the loop.
                distinct.insert(QByteArray(reinterpret_cast<const char*>(expected.constBits()), expected.sizeInBytes()));
            }
        }
        // Five entries in two sizes must give ten different pictures. The sizes cannot coincide,
        // having 1024 and 4096 bytes, so a shortfall means that two entries look the same.
        QCOMPARE(distinct.size(), 2 * static_cast<qsizetype>(std::size(items)));
        QIcon::setThemeSearchPaths(themePaths);
        QIcon::setThemeName(theme);
    }

    void tabOrderFollowsTheLayout() {
        Window w;
        // The order in which Tab visits the controls. It does not run strictly from left to right:
        // the check box for the whole list comes before the puzzle number.
        const QList<QWidget*> expected = {
            w.form.Memo1,         w.form.btn_Autosolve, w.form.btn_Block,        w.form.btn_RowCol,
            w.form.btn_Twin,      w.form.ChB_SolveList, w.form.SpEd_PuzzleNr,    w.form.btn_ShowArray,
            w.form.RB_logic,      w.form.RB_backtrack,  w.form.ChB_autoSave,     w.form.btn_ShowCand,
            w.form.btn_clrDebuglist, w.form.ChB_SaveProtection, w.form.ListBox1,
        };
        // Qt's focus chain is a ring that also holds widgets not listed above, such as labels and
        // panels. The walk follows the ring once from the memo, keeps the listed controls and
        // stops on coming back. The condition stands at the end because start and stop are the
        // same widget.
        QList<QWidget*> chain;
        QWidget* next = expected.front();
        do {
            if (expected.contains(next)) chain.append(next);
            next = next->nextInFocusChain();
        } while (next != expected.front());
        QCOMPARE(chain, expected);
    }

    void applicationIconHasEverySize() {
        const QIcon icon = ui::applicationIcon();
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            // QIcon may return a smaller pixmap than asked for but does not enlarge one, so an
            // icon without its 256 pixel picture fails here.
            QCOMPARE(image.size(), QSize(size, size));
            // Drawn, not blank: the middle of the grid is not transparent.
            QVERIFY(qAlpha(image.pixel(size / 2, size / 2)) > 0);
        }
    }

    // Enlarged, the window gives the room it gains to the board text (a third of the width) and
    // to the panel with the debug list; every other control keeps its place, and at the start
    // size again all are where they started.
    void boardTextAndListsGrowWithTheWindow() {
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        const QSize start = w.form.size();
        QWidget* client = w.form.findChild<QWidget*>(QStringLiteral("client"));
        const QList<QWidget*> growing = {w.form.Memo1, w.form.Panel1, w.form.ListBox1};
        QList<QWidget*> fixed;
        // The search covers nested children as well. The inner widgets of the memo and the list,
        // such as viewports and scroll bars, are left out because they grow with their owners.
        for (QWidget* c : client->findChildren<QWidget*>())
            if (!growing.contains(c) && !w.form.Memo1->isAncestorOf(c) && !w.form.ListBox1->isAncestorOf(c)) fixed.append(c);
        QList<QRect> before;
        for (QWidget* c : fixed) before.append(c->geometry());
        // Guards the comparison below against passing on an empty list, and shows that the search
        // reached both a group box and a button within it.
        QVERIFY(fixed.contains(w.form.GroupBox1) && fixed.contains(w.form.btn_Autosolve));

        // A large gain, then a smaller one, then none: the window is both enlarged and reduced,
        // and the last pass must bring back the starting places exactly.
        for (const QSize gained : {QSize(357, 371), QSize(57, 171), QSize(0, 0)}) {
            w.form.resize(start + gained);
            QCoreApplication::processEvents();
            QCOMPARE(w.form.size(), start + gained);
            QCOMPARE(client->size(), QSize(843, 529) + gained);
            // Whole pixels, rounded down; the panel takes the rest. With 357 gained the memo gets
            // 119 and the panel 238, so the memo is 383 wide and the panel starts at 399 with a
            // width of 792. The gap of 8 between them stays.
            const int memoGains = gained.width() / 3;
            QCOMPARE(w.form.Memo1->geometry(), QRect(8, 8, 264 + memoGains, 512 + gained.height()));
            QCOMPARE(w.form.Panel1->geometry(), QRect(280 + memoGains, 8, 554 + gained.width() - memoGains, 512 + gained.height()));
            QCOMPARE(w.form.ListBox1->geometry(), QRect(6, 136, 542 + gained.width() - memoGains, 369 + gained.height()));
            // Geometry is relative to the parent, so the controls in the panel keep theirs
            // although the panel itself moves to the right.
            for (qsizetype i = 0; i < fixed.size(); ++i) QCOMPARE(fixed[i]->geometry(), before[i]);
        }
    }

    // The board text grows with the memo, and the largest board still shows whole.
    void boardTextGrowsWithTheMemo() {
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.open(example("pentadoku.txt"));
        // Measured after the puzzle is opened, so that the sizes compared below belong to the same
        // board.
        const int startPixels = w.form.Memo1->font().pixelSize();
        w.form.resize(w.form.size() + QSize(600, 500));
        QCoreApplication::processEvents();
        // Half as large again, rounded down: a start of 13 pixels would require at least 19.
        QVERIFY2(w.form.Memo1->font().pixelSize() >= startPixels * 3 / 2, qPrintable(QString::number(w.form.Memo1->font().pixelSize())));
        // Hidden scroll bars mean that the enlarged text still fits into the memo in both
        // directions.
        QVERIFY(!w.form.Memo1->horizontalScrollBar()->isVisible());
        QVERIFY(!w.form.Memo1->verticalScrollBar()->isVisible());
        // The minimum size is the size at start, so the font must return to its first value and
        // not keep the enlarged one.
        w.form.resize(w.form.minimumSize());
        QCoreApplication::processEvents();
        QCOMPARE(w.form.Memo1->font().pixelSize(), startPixels);
    }

    // Smaller than at start, the window would cut controls off: it keeps its initial size.
    void windowDoesNotShrinkBelowItsInitialSize() {
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        const QSize initial = w.form.size();
        QCOMPARE(initial.width(), 843);
        QCOMPARE(w.form.minimumSize(), initial);

        // Too small in both directions, then in height alone, then in width alone, so each limit
        // is also tested by itself.
        for (const QSize size : {QSize(200, 120), QSize(843, 300), QSize(500, initial.height())}) {
            w.form.resize(size);
            QCoreApplication::processEvents();
            // A request below the minimum is raised to it. The size of the window includes the
            // menu bar, so the central area is checked separately against its 843 x 529.
            QCOMPARE(w.form.size(), initial);
            QCOMPARE(w.form.centralWidget()->size(), QSize(843, 529));
        }
    }
};

}  // namespace rastrix::test

// Stands outside the namespace, since the macro writes out rastrix::test itself. The registered
// name is the class name as text, "WindowLayoutTest", so renaming the class also changes the
// argument that selects it.
RASTRIX_UI_TEST(WindowLayoutTest)
#include "window_layout_test.moc"

// The main window's controls, menu and status bar, each at its fixed place.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>
#include <QtMath>

#include "ui/board_view_font.hpp"
#include "ui/main_window.hpp"
#include "ui/pictures.hpp"

namespace rastrix::ui {

namespace {

// These two are the base from which layOutGrowingControls measures the room gained, the least size
// of the client widget and part of the window's least size. The places below are laid out for
// exactly this size.
constexpr int kClientWidth = 843;
constexpr int kClientHeight = 529;

// The controls that grow with the window, at their places in the window of 843 x 529. The memo
// takes a third of the width gained, the panel with the debug list the rest; each all the
// height gained.
constexpr QRect kMemoPlace(8, 8, 264, 512);
// The memo ends at 8 + 264 = 272, which leaves a gap of 8 before the panel.
constexpr QRect kPanelPlace(280, 8, 554, 512);
// Relative to Panel1, not to the client area. The group boxes above end at 8 + 120 = 128, so the
// list starts 8 pixels below them.
constexpr QRect kListPlace(6, 136, 542, 369);
constexpr int kMemoShareOfWidth = 3;

// Children of a group box are placed within its client area, which lies inside the frame and
// below the title: 2 pixels in from the sides and the bottom, 16 from the top.
constexpr int kGroupClientLeft = 2;
constexpr int kGroupClientTop = 16;

// Returns the widget with its own type, so a control can be created, named, placed and stored in
// its member in one statement. The position is relative to the parent, which must therefore be
// given when the widget is created.
template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

template <typename Widget>
Widget* place(Widget* widget, const char* name, const QRect& rect) {
    return place(widget, name, rect.left(), rect.top(), rect.width(), rect.height());
}

// Takes positions relative to the group's client area and shifts them into the group box's own
// coordinates: btn_Block at 88, 24 ends up at 90, 40.
template <typename Widget>
Widget* placeInGroup(Widget* widget, const char* name, int left, int top, int width, int height) {
    return place(widget, name, kGroupClientLeft + left, kGroupClientTop + top, width, height);
}

// Room that a control needs beside its caption's text.
int captionRoom(const QWidget* control) {
    const QStyle* style = control->style();
    // A check box and a radio button draw an indicator and a gap before the text. Both widths come
    // from the style, so the font chosen can differ between desktops.
    if (qobject_cast<const QCheckBox*>(control))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
    if (qobject_cast<const QRadioButton*>(control))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, control) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, control);
    if (qobject_cast<const QPushButton*>(control)) return 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control);
    return 0;
}

// QAbstractButton covers push buttons, check boxes and radio buttons alike. Any other widget, such
// as a spin box or a group box, gives an empty caption, which captionsFit passes over.
QString captionOf(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    return {};
}

// Measures with the font passed in, not the one the controls have, so that candidates can be tried
// without applying them. The controls must already have their final widths.
bool captionsFit(const QList<QWidget*>& controls, const QFont& font) {
    const QFontMetrics metrics(font);
    for (const QWidget* control : controls) {
        const QString caption = captionOf(control);
        // A caption that fills its control exactly still fits: Label3, 74 pixels wide, accepts a
        // text of 74 but not one of 75.
        if (!caption.isEmpty() && metrics.horizontalAdvance(caption) + captionRoom(control) > control->width()) return false;
    }
    return true;
}

// The largest font from 12 down to 10 pixels, in the desktop's own family or else a narrow
// one, in which every caption fits its control; 9 pixels of the desktop's family otherwise.
QFont captionFont(const QList<QWidget*>& controls) {
    const QFont desktop = QApplication::font();
    // The desktop's family comes first, so at any one size it is preferred to the narrow ones.
    QStringList families = {desktop.family()};
    const QStringList installed = QFontDatabase::families();
    // Qt silently substitutes another font for a family that is not installed, so only installed
    // ones may become candidates.
    for (const char* narrow : {"DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial Narrow", "Nimbus Sans Narrow"})
        if (installed.contains(QLatin1String(narrow))) families.append(QLatin1String(narrow));

    QFont font = desktop;
    // The size is the outer loop, so a larger narrow font wins over a smaller one of the desktop's
    // family: a narrow family that fits at 12 pixels is taken before the desktop's is tried at 11.
    for (int pixels = 12; pixels >= 10; --pixels) {
        for (const QString& family : families) {
            font.setFamily(family);
            font.setPixelSize(pixels);
            if (captionsFit(controls, font)) return font;
        }
    }
    // The loop leaves font set to the last family tried, so the desktop's family has to be put
    // back. This last choice is returned without measuring the captions.
    font.setFamily(desktop.family());
    font.setPixelSize(9);
    return font;
}

// German tooltips for the controls of the client area; the captions stay as they are.
void setControlToolTips(TForm1& f) {
    f.Memo1->setToolTip(QStringLiteral("Das Rätsel, wie das Programm es gerade kennt"));
    f.SpEd_PuzzleNr->setToolTip(QStringLiteral("Nummer des Rätsels in der geladenen Liste"));
    f.L_CntPuzzles->setToolTip(QStringLiteral("Anzahl der Rätsel in der geladenen Liste"));
    f.btn_Block->setToolTip(QStringLiteral("Einmal die Blöcke nach Werten absuchen, die nur an einer Stelle passen"));
    f.btn_RowCol->setToolTip(QStringLiteral("Einmal Zeilen und Spalten nach Werten absuchen, die nur an einer Stelle passen"));
    f.btn_Twin->setToolTip(QStringLiteral("Doppelpaare suchen und ihre Werte aus den übrigen Feldern streichen"));
    f.btn_ShowArray->setToolTip(QStringLiteral("Das Rätsel neu anzeigen"));
    f.btn_Autosolve->setToolTip(QStringLiteral("Das Rätsel lösen, wie unten gewählt"));
    f.RB_logic->setToolTip(QStringLiteral("Nur mit logischen Schritten lösen"));
    f.RB_backtrack->setToolTip(QStringLiteral("Wo die Logik nicht weiterkommt, durch Ausprobieren lösen"));
    f.ChB_SolveList->setToolTip(QStringLiteral("Alle Rätsel der geladenen Liste lösen"));
    f.ChB_autoSave->setToolTip(QStringLiteral("Die Lösungen der Liste in eine Datei schreiben"));
    f.btn_ShowCand->setToolTip(QStringLiteral("Die möglichen Werte jedes Feldes in der Debugliste aufführen"));
    f.btn_clrDebuglist->setToolTip(QStringLiteral("Die Debugliste leeren"));
    f.ChB_SaveProtection->setToolTip(QStringLiteral("Das Brett links zum Blättern, Markieren und Kopieren freigeben"));
    f.ListBox1->setToolTip(QStringLiteral("Debugliste: was das Programm getan hat"));
}

}  // namespace

// Runs before the other build steps, because the control members hold no valid pointer until it
// has assigned them, and setTabOrderOfControls and connectHandlers use them. Inside it, each
// parent is created before its children, and all widths are set before the caption font is chosen.
void TForm1::buildControls() {
    // The client area scrolls only on a screen too small for it; elsewhere it fills the window.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("clientScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The scroll area resizes the client along with the window. Without this the client would keep
    // its size, and layOutGrowingControls would never see any room gained.
    scroller->setWidgetResizable(true);
    auto* client = new QWidget(scroller);
    client->setObjectName(QStringLiteral("client"));
    // Below this size the scroll area shows scroll bars instead of squeezing the client.
    client->setMinimumSize(kClientWidth, kClientHeight);
    scroller->setWidget(client);
    // As the central widget, the scroller carries every control of the client area, so setBusy can
    // disable and enable them all with one call.
    setCentralWidget(scroller);

    Memo1 = place(new QPlainTextEdit(client), "Memo1", kMemoPlace);
    const int margin = qCeil(Memo1->document()->documentMargin());
    // The frame and the document's margin take room on both sides. A frame of 1 and a margin of 4
    // give 2 * (1 + 4) = 10, which leaves 254 x 502 of the memo's 264 x 512 for the board text.
    const int inset = 2 * (Memo1->frameWidth() + margin);
    // What this font sets explicitly stays in force when the window's caption font is set further
    // down, since a child inherits only the font attributes it has not set itself.
    Memo1->setFont(boardViewFont(Memo1->size() - QSize(inset, inset)));
    keepMemoTextReadable();
    Memo1->setReadOnly(true);
    // A wrapped line would break the columns of the board text; a line that is too long brings up
    // the scroll bar instead.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->viewport()->setCursor(Qt::ArrowCursor);
    // Matches ChB_SaveProtection, which starts unchecked. Its handler runs only on a change, so
    // the starting state must be set here.
    Memo1->setEnabled(false);

    Panel1 = place(new QFrame(client), "Panel1", kPanelPlace);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    GroupBox1 = place(new QGroupBox(QStringLiteral("Rätsellöser"), Panel1), "GroupBox1", 6, 8, 372, 120);
    Label3 = placeInGroup(new QLabel(QStringLiteral("Rätselauswahl:"), GroupBox1), "Label3", 8, 4, 74, 14);
    SpEd_PuzzleNr = placeInGroup(new QSpinBox(GroupBox1), "SpEd_PuzzleNr", 88, 0, 61, 21);
    // Holds until showSession sets the range from the session. The handlers are not connected yet,
    // so setting the value here chooses no puzzle.
    SpEd_PuzzleNr->setRange(1, 1);
    SpEd_PuzzleNr->setValue(1);
    Label4 = placeInGroup(new QLabel(QStringLiteral("Rätsel in der Liste:"), GroupBox1), "Label4", 160, 4, 90, 14);
    // showSession widens this label to fit larger counts but never makes it narrower than 7. With
    // its caption "1" it also counts in the choice of the caption font.
    L_CntPuzzles = placeInGroup(new QLabel(QStringLiteral("1"), GroupBox1), "L_CntPuzzles", 257, 4, 7, 14);
    Label1 = placeInGroup(new QLabel(QStringLiteral("Einzelroutinen:"), GroupBox1), "Label1", 8, 28, 72, 14);
    btn_Block = placeInGroup(new QPushButton(QStringLiteral("Block"), GroupBox1), "btn_Block", 88, 24, 48, 22);
    btn_RowCol = placeInGroup(new QPushButton(QStringLiteral("Zeilen/Spalten"), GroupBox1), "btn_RowCol", 136, 24, 80, 22);
    btn_Twin = placeInGroup(new QPushButton(QStringLiteral("Doppelpaar"), GroupBox1), "btn_Twin", 216, 24, 72, 22);
    btn_ShowArray = placeInGroup(new QPushButton(QStringLiteral("ShowArray"), GroupBox1), "btn_ShowArray", 296, 24, 67, 22);
    // Only 3 pixels high, the raised panel serves as a dividing line between the single passes
    // above and automatic solving below.
    Panel2 = placeInGroup(new QFrame(GroupBox1), "Panel2", 0, 51, 368, 3);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    btn_Autosolve = placeInGroup(new QPushButton(QStringLiteral("AutoSolver"), GroupBox1), "btn_Autosolve", 8, 64, 64, 22);
    RB_logic = placeInGroup(new QRadioButton(QStringLiteral("rein logisch lösen"), GroupBox1), "RB_logic", 88, 64, 101, 17);
    RB_backtrack = placeInGroup(new QRadioButton(QStringLiteral("Backtracker nutzen"), GroupBox1), "RB_backtrack", 88, 80, 112, 17);
    // Radio buttons with the same parent exclude each other, so checking one here is enough.
    // readOptions asks only RB_backtrack and takes logic when it is not checked.
    RB_logic->setChecked(true);
    ChB_SolveList = placeInGroup(new QCheckBox(QStringLiteral("komplette Liste"), GroupBox1), "ChB_SolveList", 216, 61, 92, 17);
    ChB_autoSave = placeInGroup(new QCheckBox(QStringLiteral("Lösungen speichern"), GroupBox1), "ChB_autoSave", 216, 80, 115, 17);

    GroupBox2 = place(new QGroupBox(QStringLiteral("Hilfsanzeigen"), Panel1), "GroupBox2", 384, 8, 164, 120);
    btn_ShowCand = placeInGroup(new QPushButton(QStringLiteral("Kandidaten anzeigen"), GroupBox2), "btn_ShowCand", 8, 0, 120, 22);
    btn_clrDebuglist = placeInGroup(new QPushButton(QStringLiteral("Debugliste löschen"), GroupBox2), "btn_clrDebuglist", 8, 24, 112, 22);
    ChB_SaveProtection = placeInGroup(new QCheckBox(QStringLiteral("Schreibschutz aus"), GroupBox2), "ChB_SaveProtection", 8, 48, 106, 17);

    ListBox1 = place(new QListWidget(Panel1), "ListBox1", kListPlace);
    // Lets the view measure one item instead of each, which matters once the debug list grows
    // long.
    ListBox1->setUniformItemSizes(true);

    // Must follow the last placement, because captionFont compares captions with the widths just
    // set. Set on the window, the font reaches the controls by inheritance.
    setFont(captionFont(client->findChildren<QWidget*>()));
    // Uses every control of the client area, so it comes after all of them have been created.
    setControlToolTips(*this);
}

// Disabled, the memo draws its text as the enabled one does, so that the board stays readable;
// only the background shows the state.
void TForm1::keepMemoTextReadable() {
    QPalette palette = Memo1->palette();
    // The colour comes from the window's palette, which follows a new colour scheme. The local
    // variable hides the method of the same name, hence the this->.
    palette.setColor(QPalette::Disabled, QPalette::Text, this->palette().color(QPalette::Active, QPalette::Text));
    Memo1->setPalette(palette);
}

// Runs at each resize and starts from the fixed places, not from the current geometry, so rounding
// does not add up and shrinking the window back restores the original layout.
void TForm1::layOutGrowingControls() {
    // The memo's parent is the client widget. A negative difference is raised to 0, so no control
    // gets smaller than its place.
    const QSize gained = (Memo1->parentWidget()->size() - QSize(kClientWidth, kClientHeight)).expandedTo(QSize(0, 0));
    // Rounds down: of 100 pixels gained the memo gets 33, and the remaining 67 go to the panel.
    const int memoWidth = gained.width() / kMemoShareOfWidth;
    Memo1->setGeometry(kMemoPlace.adjusted(0, 0, memoWidth, gained.height()));
    // The smaller of the two ratios decides, so the text outgrows neither direction. A memo of 364
    // x 640 has grown by 1.38 in width and 1.25 in height, so 1.25 counts.
    const double grown = std::min(double(Memo1->width()) / kMemoPlace.width(), double(Memo1->height()) / kMemoPlace.height());
    const QFont font = grownBoardViewFont(Memo1->font(), grown);
    // Setting a font makes the memo lay out its text again, so an unchanged one is not set.
    if (font != Memo1->font()) Memo1->setFont(font);
    // The left edge moves by the memo's share and the right edge by the whole gain, which keeps
    // the gap between them. With 100 gained, the panel starts at 313 and is 554 + 67 = 621 wide.
    Panel1->setGeometry(kPanelPlace.adjusted(memoWidth, 0, gained.width(), gained.height()));
    // The list lies inside the panel, so it only widens by the panel's share and does not move.
    ListBox1->setGeometry(kListPlace.adjusted(0, 0, gained.width() - memoWidth, gained.height()));
}

void TForm1::buildMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        // The new action belongs to the menu, and the menu to the menu bar. That is how setBusy
        // finds it among the children of MainMenu1 and disables it, together with its shortcut,
        // during a run.
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    auto menu = [this](const char* name, const QString& caption) {
        QMenu* m = MainMenu1->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    };

    MenuItem1 = menu("MenuItem1", QStringLiteral("&Datei"));
    MenuDateiLaden = item(MenuItem1, "MenuDateiLaden", QStringLiteral("&Laden"));
    MenuDateiLaden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    MenuDateiLaden->setIcon(menuPicture(QStringLiteral("document-open")));
    MenuDateiSpeichern = item(MenuItem1, "MenuDateiSpeichern", QStringLiteral("&Speichern unter"));
    MenuDateiSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuDateiSpeichern->setIcon(menuPicture(QStringLiteral("document-save-as")));
    // Left empty here, since listRecentFiles fills it each time it is about to open.
    MenuDateiZuletzt = MenuItem1->addMenu(menuPicture(QStringLiteral("document-open-recent")), QStringLiteral("&Zuletzt geöffnet"));
    MenuDateiZuletzt->setObjectName(QStringLiteral("MenuDateiZuletzt"));
    // The entry that opens the submenu is an action of its own, separate from the QMenu, and needs
    // its own name.
    MenuDateiZuletzt->menuAction()->setObjectName(QStringLiteral("MenuDateiZuletzt"));
    MenuItem4 = item(MenuItem1, "MenuItem4", QString());
    MenuDateiBeenden = item(MenuItem1, "MenuDateiBeenden", QStringLiteral("&Beenden"));
    MenuDateiBeenden->setIcon(menuPicture(QStringLiteral("application-exit")));

    MenuItem3 = menu("MenuItem3", QStringLiteral("&Extras"));
    MenuExtrasNewSudoku = item(MenuItem3, "MenuExtrasNewSudoku", QStringLiteral("&Sudoku erstellen"));
    MenuExtrasNewTetradoku = item(MenuItem3, "MenuExtrasNewTetradoku", QStringLiteral("&Tetradoku erstellen"));
    MenuExtrasNewPentadoku = item(MenuItem3, "MenuExtrasNewPentadoku", QStringLiteral("&Pentadoku erstellen"));
    MenuItem3->addSeparator();
    MenuExtrasEinstellungen = item(MenuItem3, "MenuExtrasEinstellungen", QStringLiteral("&Einstellungen…"));
    MenuExtrasEinstellungen->setIcon(menuPicture(QStringLiteral("preferences")));

    // Menus stand in the order in which they are added, so this call has to stay between "&Extras"
    // and "Hilfe".
    buildPlayMenu();

    MenuItem2 = menu("MenuItem2", QStringLiteral("Hilfe"));
    MenuHelp = item(MenuItem2, "MenuHelp", QStringLiteral("&Hilfe"));
    MenuHelp->setIcon(menuPicture(QStringLiteral("help-contents")));
    MenuHelp->setShortcut(QKeySequence(Qt::Key_F1));
    MenuAbout = item(MenuItem2, "MenuAbout", QStringLiteral("&Über"));
    MenuAbout->setIcon(menuPicture(QStringLiteral("help-about")));
}

void TForm1::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);

    // The label gives way to the run's widgets and never widens the window, however long the
    // file's name.
    L_Status = new QLabel(bar);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // By default a label guesses whether its text is rich text, and a file name with something
    // like a tag in it would then be shown formatted.
    L_Status->setTextFormat(Qt::PlainText);
    bar->addWidget(L_Status, 1);

    ProgressBar1 = new QProgressBar(bar);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedWidth(300);
    // A list shows the puzzles done out of all of them. A file being read counts in steps of a
    // thousandth, so a quarter of it reads "250 / 1000".
    ProgressBar1->setFormat(QStringLiteral("%v / %m"));
    btn_Cancel = new QPushButton(QStringLiteral("Abbrechen"), bar);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    // Permanent widgets stay visible while the bar shows a temporary message, such as the status
    // tip of a recent file, which covers L_Status for that time.
    bar->addPermanentWidget(ProgressBar1);
    bar->addPermanentWidget(btn_Cancel);
    L_Status->setToolTip(QStringLiteral("Datei und Stand des Programms"));
    ProgressBar1->setToolTip(QStringLiteral("Fortschritt der laufenden Arbeit"));
    btn_Cancel->setToolTip(QStringLiteral("Die laufende Arbeit abbrechen"));
    // The bar keeps one height whether its widgets are shown or not, so the client area above
    // never changes size.
    bar->setFixedHeight(std::max({L_Status->sizeHint().height(), ProgressBar1->sizeHint().height(),
                                  btn_Cancel->sizeHint().height()}) + 6);
    // setBusy shows both when a run starts and hides them again when it ends.
    ProgressBar1->hide();
    btn_Cancel->hide();
}

void TForm1::sizeToClientArea() {
    // Needs the menu and the status bar to be built already. The menu bar has not been laid out
    // yet, so its size hint is used; the status bar's height is already fixed and can be read
    // directly.
    resize(kClientWidth, MainMenu1->sizeHint().height() + kClientHeight + statusBar()->height());
    setMinimumSize(size());
}

void TForm1::setTabOrderOfControls() {
    const QList<QWidget*> order = {
        Memo1,          btn_Autosolve, btn_Block,    btn_RowCol,       btn_Twin,         ChB_SolveList,
        SpEd_PuzzleNr,  btn_ShowArray, RB_logic,     RB_backtrack,     ChB_autoSave,     btn_ShowCand,
        btn_clrDebuglist, ChB_SaveProtection, ListBox1,
    };
    // Each call puts the second control right after the first, so the pairs must be linked from
    // front to back. The 15 controls take 14 calls.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

}  // namespace rastrix::ui

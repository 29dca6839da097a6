/*
 * Lets the user type the givens of a puzzle and hands the board on once it is known to have
 * exactly one solution. The givens lie row by row in givens_, with -1 for an empty cell, and each
 * edit ends in showBoard(), which builds the picture anew from them. "Fertig" first looks for
 * clashes, then has a background task count solutions; its end leads to countEnded(), which
 * rejects the puzzle or emits puzzleAccepted and closes the window. Cancelling only raises a flag
 * shared with the task, so the clean-up still happens in countEnded().
 */
#include "ui/play/entry/puzzle_entry_window.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "board/units.hpp"
#include "board/value_chars.hpp"
#include "solver/completion_counter.hpp"
#include "ui/background_task.hpp"
#include "ui/play/board_view.hpp"

namespace rastrix::ui {

namespace {

QString kindCaption(const KindFacts& k) {
    // Both %2 markers are filled by the one arg(k.edge), so an edge of 9 gives "9 × 9".
    return QStringLiteral("%1 %2 × %2").arg(QString::fromLatin1(k.title.data(), static_cast<qsizetype>(k.title.size()))).arg(k.edge);
}

}  // namespace

PuzzleEntryWindow::PuzzleEntryWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      kindChoice_(new QComboBox(this)),
      diagonalRule_(new QCheckBox(QStringLiteral("&Diagonalregel"), this)),
      board_(new BoardView(this)),
      doneButton_(new QPushButton(QStringLiteral("&Fertig"), this)),
      clearButton_(new QPushButton(QStringLiteral("&Leeren"), this)),
      status_(new QLabel(this)) {
    setObjectName(QStringLiteral("PuzzleEntryWindow"));
    setWindowTitle(QStringLiteral("Rätsel eingeben"));
    // The order matters: chooseKind() takes the item's index as a place in kKinds, while
    // startEmpty() selects the item by the number of the Kind.
    for (const KindFacts& k : kKinds) kindChoice_->addItem(kindCaption(k));
    kindChoice_->setToolTip(QStringLiteral("Art des Rätsels; ein Wechsel leert das Brett"));
    diagonalRule_->setToolTip(QStringLiteral("Auch beide Hauptdiagonalen enthalten jeden Wert einmal"));
    board_->setToolTip(QStringLiteral("Feld anklicken und Wert tippen; Entf, Rücktaste oder Leertaste löscht"));
    doneButton_->setToolTip(QStringLiteral("Prüft, ob das Rätsel genau eine Lösung hat, und beginnt das Spiel"));
    clearButton_->setToolTip(QStringLiteral("Löscht alle Vorgaben"));
    status_->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(kindChoice_);
    top->addWidget(diagonalRule_);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clearButton_);
    buttons->addStretch();
    buttons->addWidget(doneButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(board_, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    setTabOrder(kindChoice_, diagonalRule_);
    setTabOrder(diagonalRule_, board_);
    setTabOrder(board_, clearButton_);
    setTabOrder(clearButton_, doneButton_);
    resize(560, 660);

    // activated comes only from the user's choice, so setCurrentIndex() in startEmpty() does not
    // lead back into chooseKind().
    connect(kindChoice_, &QComboBox::activated, this, &PuzzleEntryWindow::chooseKind);
    connect(diagonalRule_, &QCheckBox::toggled, this, &PuzzleEntryWindow::switchDiagonalRule);
    connect(board_, &BoardView::cellClicked, this, &PuzzleEntryWindow::selectCell);
    connect(doneButton_, &QPushButton::clicked, this, &PuzzleEntryWindow::checkAndAccept);
    connect(clearButton_, &QPushButton::clicked, this, &PuzzleEntryWindow::clearBoard);
    startEmpty(Kind::Sudoku, false);
}

PuzzleEntryWindow::~PuzzleEntryWindow() {
    // The flag goes up before the wait, so that closing down need not sit through a full count.
    cancelCount();
    countTask_.reset();  // waits for the count
}

// Resets kind, rule, givens and selection together; givens_ must have the new kind's size before
// showBoard() reads n * n cells from it.
void PuzzleEntryWindow::startEmpty(Kind kind, bool diagonal) {
    cancelCount();
    kind_ = kind;
    diagonal_ = diagonal;
    const int n = facts(kind).edge;
    givens_.assign(toSize(n * n), -1);
    selected_ = std::pair(0, 0);
    kindChoice_->setCurrentIndex(static_cast<int>(kind));
    // Without the blocker a changed check mark would call switchDiagonalRule() and draw the board
    // an extra time.
    const QSignalBlocker quiet(diagonalRule_);
    diagonalRule_->setChecked(diagonal);
    setStatus(QStringLiteral("Vorgaben eintippen, dann „Fertig“."));
    showBoard();
}

QString PuzzleEntryWindow::statusText() const { return status_->text(); }

void PuzzleEntryWindow::setStatus(const QString& text) { status_->setText(text); }

void PuzzleEntryWindow::chooseKind(int index) {
    // Choosing the present kind again does nothing, so it does not wipe the givens already typed.
    if (index >= 0 && index < count(kKinds) && at(kKinds, index).kind != kind_) startEmpty(at(kKinds, index).kind, diagonal_);
}

// The givens stay; showBoard() marks the clashes afresh, as the diagonals now count or no longer
// do.
void PuzzleEntryWindow::switchDiagonalRule(bool on) {
    diagonal_ = on;
    showBoard();
}

void PuzzleEntryWindow::clearBoard() { startEmpty(kind_, diagonal_); }

void PuzzleEntryWindow::selectCell(int x, int y) {
    selected_ = std::pair(x, y);
    // The board view handles no keys itself, so with the focus there they travel up to
    // keyPressEvent() of this window.
    board_->setFocus(Qt::OtherFocusReason);
    showBoard();
}

void PuzzleEntryWindow::moveSelection(int dx, int dy) {
    const int n = facts(kind_).edge;
    const auto [x, y] = selected_.value_or(std::pair(0, 0));
    // The selection wraps around the edges. Adding n keeps the left side of % from going negative:
    // with n = 9, left from column 0 gives (0 - 1 + 9) % 9 = 8.
    selectCell((x + dx + n) % n, (y + dy + n) % n);
}

// A value of -1 empties the cell. Clashing values are taken too and merely marked. During a count
// input is dropped, because countEnded() reads givens_ again for the board it hands over.
void PuzzleEntryWindow::enter(int value) {
    if (!selected_ || counting()) return;
    const int n = facts(kind_).edge;
    at(givens_, selected_->second * n + selected_->first) = value;
    showBoard();
}

void PuzzleEntryWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: moveSelection(-1, 0); return;
        case Qt::Key_Right: moveSelection(1, 0); return;
        case Qt::Key_Up: moveSelection(0, -1); return;
        case Qt::Key_Down: moveSelection(0, 1); return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Space:
        case Qt::Key_Period: enter(-1); return;
        default: break;
    }
    const QString text = event->text();
    // Plain ASCII only, so the cast to char loses nothing; combinations with Ctrl or Alt are left
    // to the base class.
    if (text.size() == 1 && text[0].unicode() < 128 && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        if (const std::optional<int> v = charValue(kind_, static_cast<char>(text[0].unicode()))) {
            enter(*v);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// An empty cell never clashes. The test relies on peers() leaving out the cell itself, or each
// given would clash with itself; both cells of an equal pair are reported.
bool PuzzleEntryWindow::clashes(int cell) const {
    const int v = at(givens_, cell);
    if (v < 0) return false;
    for (int peer : KindUnits::of(kind_).peers(cell, diagonal_))
        if (at(givens_, peer) == v) return true;
    return false;
}

void PuzzleEntryWindow::showBoard() {
    const int n = facts(kind_).edge;
    sheet::BoardPicture picture;
    picture.kind = kind_;
    picture.diagonal = diagonal_;
    picture.size = n;
    picture.blockEdge = facts(kind_).blockEdge;
    picture.cells.resize(toSize(n * n));
    for (int c = 0; c < n * n; ++c) {
        sheet::PictureCell& cell = at(picture.cells, c);
        cell.value = at(givens_, c);
        cell.given = cell.value >= 0;
        if (clashes(c)) cell.highlights |= sheet::kClash;
    }
    if (selected_) picture.at(selected_->first, selected_->second).highlights |= sheet::kSelected;
    board_->setPicture(std::move(picture));
}

Board PuzzleEntryWindow::givensBoard() const {
    Board b;
    b.ClrArray(kind_);
    b.Diagonale = diagonal_;
    const int n = facts(kind_).edge;
    // Turns the index back into column and row: with n = 9, cell 29 is column 2, row 3.
    for (int c = 0; c < n * n; ++c)
        if (at(givens_, c) >= 0) b.SetValue(c % n, c / n, at(givens_, c));
    b.ValueChanged = false;
    return b;
}

void PuzzleEntryWindow::checkAndAccept() {
    if (counting()) return;
    const int n = facts(kind_).edge;
    // A repeated value already rules out a solution, so no task is started and the message can
    // name the reason.
    for (int c = 0; c < n * n; ++c)
        if (clashes(c)) {
            setStatus(QStringLiteral("Nicht angenommen: keine Lösung – ein Wert steht zweimal in einer Einheit."));
            return;
        }
    const Board givens = givensBoard();
    // The results are shared by the task and the finished handler, so the task writes to no member
    // of the window and they live until the last of the two is gone.
    auto completions = std::make_shared<int>(0);
    auto cancelled = std::make_shared<bool>(false);
    // Each count gets its own flag; one raised for an earlier count would stop this one at once.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    setStatus(QStringLiteral("Lösungen werden gezählt …"));
    doneButton_->setEnabled(false);
    // A range from 0 to 0 shows a busy bar, as the length of the count is not known beforehand.
    progress_ = new QProgressDialog(QStringLiteral("Lösungen werden gezählt …"), QStringLiteral("Abbrechen"), 0, 0, this);
    progress_->setWindowTitle(QStringLiteral("Rätsel eingeben"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(300);
    connect(progress_, &QProgressDialog::canceled, this, &PuzzleEntryWindow::cancelCount);
    countTask_ = std::make_unique<BackgroundTask>([givens, completions, cancelled, cancel = cancel_] {
        CompletionCounter counter;
        counter.load(givens);
        // Two is enough to tell none, one and several apart, so the search need not go on through
        // all solutions of a sparse board.
        const CountResult result = counter.count({.limit = 2, .cancel = cancel.get()});
        *completions = result.completions;
        *cancelled = result.cancelled;
    });
    // Connected before start(), so that even a very short count cannot finish unheard.
    connect(countTask_.get(), &BackgroundTask::finished, this,
            [this, completions, cancelled] { countEnded(*completions, *cancelled); });
    countTask_->start();
}

// Only asks the count to stop and returns at once. Before the first count there is no flag; after
// a finished one raising it has no effect.
void PuzzleEntryWindow::cancelCount() {
    if (cancel_) cancel_->store(true);
}

void PuzzleEntryWindow::countEnded(int completions, bool cancelled) {
    // This runs in answer to the task's own signal, so the task is deleted later from the event
    // loop, not in the middle of its emission. release() also empties countTask_.
    countTask_.release()->deleteLater();
    if (progress_) {
        progress_->disconnect(this);
        progress_->deleteLater();
        progress_ = nullptr;
    }
    doneButton_->setEnabled(true);
    // Comes before the number is looked at: a count stopped early may have found one solution and
    // not yet reached a second.
    if (cancelled) {
        setStatus(QStringLiteral("Zählen abgebrochen."));
        return;
    }
    if (completions == 0) {
        setStatus(QStringLiteral("Nicht angenommen: keine Lösung."));
        return;
    }
    if (completions > 1) {
        setStatus(QStringLiteral("Nicht angenommen: mehrere Lösungen."));
        return;
    }
    setStatus(QStringLiteral("Angenommen: genau eine Lösung."));
    // The givens are not cleared here, so they are still on the board if the same window is shown
    // again.
    emit puzzleAccepted(givensBoard());
    close();
}

// Events must be processed while waiting, since countEnded() is reached through them. True means
// only that no count is running any more, whether the puzzle was accepted, rejected or cancelled.
bool PuzzleEntryWindow::waitForCount(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (counting() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !counting();
}

void PuzzleEntryWindow::closeEvent(QCloseEvent* event) {
    // Closing does not wait for the count; the task ends by itself and countEnded() tidies up
    // afterwards.
    cancelCount();
    QWidget::closeEvent(event);
}

}  // namespace rastrix::ui

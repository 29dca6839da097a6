#include "ui/play/play_window.hpp"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "board/value_chars.hpp"
#include "ui/play/board_view.hpp"

namespace rastrix::ui {

struct PlayWindow::Search {
    std::atomic<bool> cancel{false};
    QThread* thread = nullptr;
};

namespace {

QString passName(const LogicalPlacement& step) {
    QString name = step.pass == LoopPass::RowCol ? QStringLiteral("Zeilen/Spalten") : QStringLiteral("Block");
    if (step.stage == LoopStage::Pairs) name += QStringLiteral(" nach Doppelpaar");
    if (step.stage == LoopStage::Diagonal) name += QStringLiteral(" nach Diagonale");
    return name;
}

QString valueText(Kind kind, int v) { return QString(QLatin1Char(valueChar(kind, v))); }

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

QString cellName(int x, int y) { return QStringLiteral("Zeile %1, Spalte %2").arg(y + 1).arg(x + 1); }

PlayWindow::PlayWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PlayWindow"));
    setWindowTitle(QStringLiteral("Spielbrett"));
    buildControls();
    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, &PlayWindow::showClock);
    resize(620, 700);
}

PlayWindow::~PlayWindow() { stopSolutionSearch(); }

void PlayWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ratingLabel = new QLabel(this);
    ratingLabel->setObjectName(QStringLiteral("ratingLabel"));
    clockLabel = new QLabel(this);
    clockLabel->setObjectName(QStringLiteral("clockLabel"));
    top->addWidget(ratingLabel);
    top->addStretch();
    top->addWidget(clockLabel);
    layout->addLayout(top);

    board = new BoardView(this);
    layout->addWidget(board, 1);
    connect(board, &BoardView::cellClicked, this, &PlayWindow::select);

    auto button = [this](const char* name, const QString& caption, void (PlayWindow::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    btn_Check = button("btn_Check", QStringLiteral("Prüfen"), &PlayWindow::check);
    btn_Hint = button("btn_Hint", QStringLiteral("Tipp"), &PlayWindow::hint);
    btn_Reveal = button("btn_Reveal", QStringLiteral("Feld aufdecken"), &PlayWindow::reveal);
    btn_Undo = button("btn_Undo", QStringLiteral("Rückgängig"), &PlayWindow::undo);
    btn_Redo = button("btn_Redo", QStringLiteral("Wiederholen"), &PlayWindow::redo);
    btn_Reset = button("btn_Reset", QStringLiteral("Zurücksetzen"), &PlayWindow::reset);
    auto* row1 = new QHBoxLayout;
    for (QPushButton* b : {btn_Check, btn_Hint, btn_Reveal}) row1->addWidget(b);
    layout->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    for (QPushButton* b : {btn_Undo, btn_Redo, btn_Reset}) row2->addWidget(b);
    layout->addLayout(row2);

    auto* row3 = new QHBoxLayout;
    ChB_Notes = new QCheckBox(QStringLiteral("Notizen"), this);
    ChB_Notes->setObjectName(QStringLiteral("ChB_Notes"));
    ChB_Notes->setFocusPolicy(Qt::NoFocus);
    ChB_Candidates = new QCheckBox(QStringLiteral("Kandidaten zeigen"), this);
    ChB_Candidates->setObjectName(QStringLiteral("ChB_Candidates"));
    ChB_Candidates->setFocusPolicy(Qt::NoFocus);
    connect(ChB_Candidates, &QCheckBox::toggled, this, &PlayWindow::refresh);
    row3->addWidget(ChB_Notes);
    row3->addWidget(ChB_Candidates);
    row3->addStretch();
    layout->addLayout(row3);

    statusLine = new QStatusBar(this);
    statusLine->setObjectName(QStringLiteral("statusLine"));
    statusLine->setSizeGripEnabled(false);
    layout->addWidget(statusLine);

    undoAction = new QAction(QStringLiteral("Rückgängig"), this);
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undoAction, &QAction::triggered, this, &PlayWindow::undo);
    redoAction = new QAction(QStringLiteral("Wiederholen"), this);
    redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    connect(redoAction, &QAction::triggered, this, &PlayWindow::redo);
    addAction(undoAction);
    addAction(redoAction);
}

void PlayWindow::start(const Board& position) {
    stopSolutionSearch();
    game_.start(position);
    selected_.reset();
    hintCell_.reset();
    markedWrong_.clear();
    solved_ = false;
    rating_ = ratePuzzle(game_.givensBoard());
    ratingLabel->setText(QStringLiteral("Schwierigkeit: %1").arg(QString::fromUtf8(difficultyName(rating_->difficulty).data())));
    startedMs_ = nowMs();
    stoppedMs_ = -1;
    clockTimer_->start();
    showClock();
    statusLine->clearMessage();
    refresh();
    startSolutionSearch();
}

void PlayWindow::startSolutionSearch() {
    const unsigned generation = ++generation_;
    auto search = std::make_unique<Search>();
    const Board givens = game_.givensBoard();
    std::atomic<bool>* cancel = &search->cancel;
    search->thread = QThread::create([this, givens, cancel, generation] {
        std::vector<Grid> completions;
        if (!givens.contradiction()) {
            CompletionCounter counter;
            counter.load(givens);
            if (counter.count({.limit = 2, .cancel = cancel, .found = &completions}).cancelled) return;
        }
        QMetaObject::invokeMethod(
            this, [this, generation, completions] { solutionFound(generation, completions); },
            Qt::QueuedConnection);
    });
    search->thread->start(QThread::LowPriority);
    search_ = std::move(search);
}

void PlayWindow::stopSolutionSearch() {
    if (!search_) return;
    search_->cancel = true;
    search_->thread->wait();
    delete search_->thread;
    search_.reset();
}

bool PlayWindow::waitForSolution(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (game_.solutionState() == SolutionState::Unknown && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return game_.solutionState() != SolutionState::Unknown;
}

void PlayWindow::solutionFound(unsigned generation, const std::vector<Grid>& completions) {
    if (generation != generation_) return;
    game_.setSolutions(completions);
    if (game_.solutionState() == SolutionState::None || game_.solutionState() == SolutionState::Several)
        showMessage(solutionMissingText());
}

QString PlayWindow::solutionMissingText() const {
    switch (game_.solutionState()) {
        case SolutionState::None: return QStringLiteral("Das Rätsel hat keine Lösung.");
        case SolutionState::Several: return QStringLiteral("Das Rätsel hat mehrere Lösungen.");
        case SolutionState::Unknown: return QStringLiteral("Die Lösung wird noch gesucht.");
        case SolutionState::Unique: break;
    }
    return {};
}

void PlayWindow::select(int x, int y) {
    if (!game_.inRange(x, y)) return;
    selected_ = std::make_pair(x, y);
    refresh();
}

QString PlayWindow::statusText() const { return statusLine->currentMessage(); }

void PlayWindow::showMessage(const QString& text) { statusLine->showMessage(text); }

void PlayWindow::showClock() {
    const qint64 elapsed = ((stoppedMs_ >= 0 ? stoppedMs_ : nowMs()) - startedMs_) / 1000;
    clockLabel->setText(QStringLiteral("Zeit: %1:%2").arg(elapsed / 60).arg(elapsed % 60, 2, 10, QLatin1Char('0')));
}

// After any change of the cells: earlier findings no longer hold.
void PlayWindow::changed() {
    hintCell_.reset();
    markedWrong_.clear();
    statusLine->clearMessage();
    refresh();
    afterEntry();
}

void PlayWindow::afterEntry() {
    const bool solvedNow = game_.complete() && !game_.anyClash() && game_.wrongEntries().empty();
    if (solvedNow) {
        showMessage(QStringLiteral("Gelöst!"));
        if (!solved_) {
            stoppedMs_ = nowMs();
            clockTimer_->stop();
            showClock();
        }
    }
    solved_ = solvedNow;
}

void PlayWindow::refresh() {
    sheet::BoardPicture picture;
    picture.kind = game_.kind();
    picture.diagonal = game_.diagonal();
    picture.size = game_.size();
    picture.blockEdge = game_.blockEdge();
    picture.cells.resize(toSize(picture.size * picture.size));
    const bool candidates = ChB_Candidates->isChecked();
    for (int y = 0; y < picture.size; ++y)
        for (int x = 0; x < picture.size; ++x) {
            const PlayCell& c = game_.cell(x, y);
            sheet::PictureCell& p = picture.at(x, y);
            p.value = c.value();
            p.given = c.given >= 0;
            p.marks = candidates ? game_.engineCandidates(x, y) : c.marks;
            if (game_.clashes(x, y)) p.highlights |= sheet::kClash;
        }
    for (const auto& [x, y] : markedWrong_) picture.at(x, y).highlights |= sheet::kWrong;
    if (hintCell_) picture.at(hintCell_->first, hintCell_->second).highlights |= sheet::kHint;
    if (selected_) picture.at(selected_->first, selected_->second).highlights |= sheet::kSelected;
    board->setPicture(std::move(picture));
    btn_Undo->setEnabled(game_.canUndo());
    btn_Redo->setEnabled(game_.canRedo());
    undoAction->setEnabled(game_.canUndo());
    redoAction->setEnabled(game_.canRedo());
}

void PlayWindow::typeValue(int value) {
    if (!selected_) return;
    const auto [x, y] = *selected_;
    const bool done = ChB_Notes->isChecked() ? game_.toggleMark(x, y, value) : game_.enter(x, y, value);
    if (done) changed();
}

void PlayWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        const int n = game_.size();
        auto [x, y] = selected_.value_or(std::make_pair(0, 0));
        if (selected_) {
            if (key == Qt::Key_Left) x = (x + n - 1) % n;
            if (key == Qt::Key_Right) x = (x + 1) % n;
            if (key == Qt::Key_Up) y = (y + n - 1) % n;
            if (key == Qt::Key_Down) y = (y + 1) % n;
        }
        select(x, y);
        return;
    }
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        if (selected_ && game_.clear(selected_->first, selected_->second)) changed();
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() < 0x80 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (const auto value = charValue(game_.kind(), static_cast<char>(text.at(0).unicode()))) {
            typeValue(*value);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void PlayWindow::check() {
    if (game_.solutionState() != SolutionState::Unique) {
        showMessage(solutionMissingText());
        return;
    }
    markedWrong_ = game_.wrongEntries();
    hintCell_.reset();
    refresh();
    if (markedWrong_.empty())
        showMessage(solved_ ? QStringLiteral("Gelöst!") : QStringLiteral("Kein Eintrag weicht von der Lösung ab."));
    else if (markedWrong_.size() == 1)
        showMessage(QStringLiteral("1 Eintrag weicht von der Lösung ab."));
    else
        showMessage(QStringLiteral("%1 Einträge weichen von der Lösung ab.").arg(markedWrong_.size()));
}

void PlayWindow::hint() {
    const PlayHint h = game_.hint();
    hintCell_.reset();
    markedWrong_.clear();
    switch (h.kind) {
        case PlayHint::Kind::Unavailable: showMessage(solutionMissingText()); break;
        case PlayHint::Kind::Solved: showMessage(QStringLiteral("Gelöst!")); break;
        case PlayHint::Kind::Stuck: showMessage(QStringLiteral("Die Logik kommt nicht weiter.")); break;
        case PlayHint::Kind::WrongEntry:
            markedWrong_.emplace_back(h.x, h.y);
            selected_ = std::make_pair(h.x, h.y);
            showMessage(QStringLiteral("Falscher Eintrag: %1.").arg(cellName(h.x, h.y)));
            break;
        case PlayHint::Kind::Placement:
            hintCell_ = std::make_pair(h.x, h.y);
            selected_ = hintCell_;
            showMessage(QStringLiteral("Tipp: %1 in %2 (%3)")
                            .arg(valueText(game_.kind(), h.value), cellName(h.x, h.y), passName(*h.step)));
            break;
    }
    refresh();
}

void PlayWindow::reveal() {
    if (game_.solutionState() != SolutionState::Unique) {
        showMessage(solutionMissingText());
        return;
    }
    const auto [x, y] = selected_.value_or(std::make_pair(-1, -1));
    const auto revealed = game_.reveal(x, y);
    if (!revealed) {
        showMessage(QStringLiteral("Kein Feld zum Aufdecken."));
        return;
    }
    selected_ = revealed;
    changed();
}

void PlayWindow::undo() {
    if (game_.undo()) changed();
}

void PlayWindow::redo() {
    if (game_.redo()) changed();
}

void PlayWindow::reset() {
    if (game_.reset()) changed();
}

}  // namespace rastrix::ui

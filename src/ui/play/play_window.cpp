/*
 * Runs one puzzle on screen: turns keys, clicks and menu choices into calls on game_, and draws
 * the result. Input handlers call a PlayGame method that reports whether something changed; on
 * true they go through changed(), which drops old findings, settles the clock, redraws and saves.
 * start() swaps in a puzzle, takes up its saved game and launches a background search whose
 * solutions and rating arrive later in solutionFound(). Until then check, hint and reveal answer
 * that the solution is still being sought, and statistics wait in awaitingGrade_. The clock runs
 * only while the window is shown, not minimized, not paused and the game unsolved.
 */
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
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "board/value_chars.hpp"
#include "sheet/board_highlights.hpp"
#include "ui/background_task.hpp"
#include "ui/play/board_view.hpp"
#include "ui/play/mark_keys.hpp"
#include "ui/play/new_game_dialog.hpp"
#include "ui/play/play_shortcuts.hpp"
#include "ui/play/play_window_size.hpp"
#include "ui/play/solving_path_window.hpp"
#include "ui/play/value_menu.hpp"
#include "ui/play/value_palette.hpp"
#include "ui/play/statistics/game_statistics.hpp"
#include "app/session.hpp"
#include "ui/settings/settings_dialog.hpp"
#include "ui/tuning.hpp"

namespace rastrix::ui {

// The search for the givens' solutions; what the work leaves is read once it has ended.
struct PlayWindow::Search {
    // Set by the window in stopSolutionSearch() while the worker polls it, hence atomic. The plain
    // fields below are written by the worker and read in the window only after the task has
    // finished.
    std::atomic<bool> cancel{false};
    bool cancelled = false;
    // Holds at most two grids, as the count stops there: empty means no solution, one a unique
    // solution, two several.
    std::vector<Grid> completions;
    ladder::SolvingPath path;  // the rating's path; whole when nothing was cancelled
    // Declared last so that it is destroyed first: members go in reverse order, and the task's
    // work writes to the fields above through a raw pointer.
    std::unique_ptr<BackgroundTask> task;
};

namespace {

// While the clock runs, the time shown is looked at this often.
constexpr int kClockTickMs = tuning::kClockTickMs;

// Builds the message for a save that could not be continued. An empty setAsideAs means the file
// could not be moved away, otherwise it is the name the file now has. Both endings tell the user
// that the game begins anew, so callers must have left game_ at the bare givens.
QString setAsideText(SaveReading::Outcome problem, const QString& setAsideAs) {
    QString text;
    switch (problem) {
        case SaveReading::Outcome::Foreign:
            text = QStringLiteral("Der Spielstand gehört nicht zu diesem Rätsel");
            break;
        case SaveReading::Outcome::Newer:
            text = QStringLiteral("Der Spielstand stammt aus einer neueren Programmversion");
            break;
        // Read shares this text because a save can be readable and still not fit the givens;
        // continueSavedGame() reports that case as Damaged.
        case SaveReading::Outcome::Damaged:
        case SaveReading::Outcome::Read:
            text = QStringLiteral("Der Spielstand ist beschädigt");
            break;
    }
    if (setAsideAs.isEmpty()) return text + QStringLiteral(" und ließ sich nicht beiseitelegen; das Spiel beginnt neu.");
    return text + QStringLiteral(" und liegt nun als %1 beiseite; das Spiel beginnt neu.").arg(setAsideAs);
}

}  // namespace

// Takes zero-based x before y but names the row first and counts from one: cellName(4, 0) gives
// "Zeile 1, Spalte 5".
QString cellName(int x, int y) { return QStringLiteral("Zeile %1, Spalte %2").arg(y + 1).arg(x + 1); }

// Builds the window without a puzzle: puzzle_ stays empty until start(), which is why saveGame(),
// startOver() and savePuzzle() test it first.
PlayWindow::PlayWindow(QWidget* parent, SaveFolder saves, PlayClock::TimeSource time)
    : QWidget(parent, Qt::Window), saves_(std::move(saves)), clock_(std::move(time)), settings_(PlaySettings::load()) {
    setObjectName(QStringLiteral("PlayWindow"));
    setWindowTitle(QStringLiteral("Spielbrett"));
    // Held as a replaceable function so that savePuzzle() does not depend on a real file dialog.
    // Nothing returned means the user backed out, and then no file is written and no message
    // shown.
    askPuzzleFile = [](QWidget* parent) -> std::optional<QString> {
        const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Rätsel speichern"), QString(),
                                                          QStringLiteral("Rätsel (*.txt);;Alle Dateien (*)"));
        if (path.isEmpty()) return std::nullopt;
        return path;
    };
    // buildControls() has to come first, since the tooltips and the tab order use the widgets it
    // creates.
    buildControls();
    bindShortcuts();
    addTooltips();
    orderTabStops();
    // The timer only repaints the label; the played time itself is kept by clock_. It is created
    // stopped, and updateClock() starts and stops it together with the clock.
    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(kClockTickMs);
    connect(clockTimer_, &QTimer::timeout, this, &PlayWindow::showClock);
    // A size for the time before a puzzle is set; arrangeFor() replaces it with one that suits the
    // puzzle's kind.
    resize(620, 700);
}

// The search is stopped first so that its worker has ended before the window's members go. The
// clock is halted next, and the save then writes the final time. All this belongs in the
// destructor's body, where the members and child widgets that saveGame() uses still exist.
PlayWindow::~PlayWindow() {
    stopSolutionSearch();
    clock_.setRunning(false);
    saveGame();
}

void PlayWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    outer_ = layout;
    auto* top = new QHBoxLayout;
    ratingLabel = new QLabel(this);
    ratingLabel->setObjectName(QStringLiteral("ratingLabel"));
    clockLabel = new QLabel(this);
    clockLabel->setObjectName(QStringLiteral("clockLabel"));
    top->addWidget(ratingLabel);
    top->addStretch();
    top->addWidget(clockLabel);
    layout->addLayout(top);

    // The board, or while the game is paused a note in its place.
    boardOrPause_ = new QStackedWidget(this);
    // Both pages live in one stacked widget, so pausing swaps the board for the note without
    // moving the rest of the layout; refresh() picks the page.
    board = new BoardView(boardOrPause_);
    connect(board, &BoardView::cellClicked, this, &PlayWindow::select);
    pauseLabel = new QLabel(QStringLiteral("Pause"), boardOrPause_);
    pauseLabel->setObjectName(QStringLiteral("pauseLabel"));
    pauseLabel->setAlignment(Qt::AlignCenter);
    boardOrPause_->addWidget(board);
    boardOrPause_->addWidget(pauseLabel);
    connect(board, &BoardView::cellMenuRequested, this, &PlayWindow::offerCellValues);
    boardAndSide_ = new QHBoxLayout;
    boardAndSide_->addWidget(boardOrPause_, 1);
    side_ = new QVBoxLayout;
    valuePalette = new ValuePalette(this);
    connect(valuePalette, &ValuePalette::valueChosen, this, &PlayWindow::placeValue);
    connect(valuePalette, &ValuePalette::markChosen, this, &PlayWindow::toggleMarkOfSelected);
    side_->addWidget(valuePalette);
    // Keeps the palette at the top of the side column. arrangeFor() inserts the controls at index
    // 1, between the palette and this stretch, so the order of the two lines matters.
    side_->addStretch();
    boardAndSide_->addLayout(side_);
    layout->addLayout(boardAndSide_, 1);
    // The three button rows share one widget so that arrangeFor() can move them below or beside
    // the board in one piece.
    controls_ = new QWidget(this);
    auto* controlRows = new QVBoxLayout(controls_);
    controlRows->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controls_);

    auto button = [this](const char* name, const QString& caption, void (PlayWindow::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Focus by Tab only: a mouse click on a button leaves the focus where it was, so the user
        // can go on typing values into the selected cell.
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    btn_Check = button("btn_Check", QStringLiteral("Prüfen"), &PlayWindow::check);
    btn_Hint = button("btn_Hint", QStringLiteral("Tipp"), &PlayWindow::hint);
    btn_Reveal = button("btn_Reveal", QStringLiteral("Feld aufdecken"), &PlayWindow::reveal);
    btn_Apply = button("btn_Apply", QStringLiteral("Anwenden"), &PlayWindow::applyHint);
    btn_SolvingPath = button("btn_SolvingPath", QStringLiteral("Lösungsweg"), &PlayWindow::showSolvingPath);
    btn_NewGame = button("btn_NewGame", QStringLiteral("Neues Spiel"), &PlayWindow::newGame);
    btn_SavePuzzle = button("btn_SavePuzzle", QStringLiteral("Rätsel speichern…"), &PlayWindow::savePuzzle);
    btn_Undo = button("btn_Undo", QStringLiteral("Rückgängig"), &PlayWindow::undo);
    btn_Redo = button("btn_Redo", QStringLiteral("Wiederholen"), &PlayWindow::redo);
    btn_Reset = button("btn_Reset", QStringLiteral("Zurücksetzen"), &PlayWindow::reset);
    btn_StartOver = button("btn_StartOver", QStringLiteral("Neu beginnen"), &PlayWindow::startOver);
    btn_Pause = button("btn_Pause", QStringLiteral("Pause"), &PlayWindow::togglePause);
    top->addWidget(btn_Pause);
    auto* row1 = new QHBoxLayout;
    for (QPushButton* b : {btn_Check, btn_Hint, btn_Apply, btn_Reveal, btn_SolvingPath}) row1->addWidget(b);
    controlRows->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    for (QPushButton* b : {btn_Undo, btn_Redo, btn_Reset, btn_StartOver, btn_NewGame, btn_SavePuzzle}) row2->addWidget(b);
    controlRows->addLayout(row2);

    auto* row3 = new QHBoxLayout;
    ChB_Notes = new QCheckBox(QStringLiteral("Notizen"), this);
    ChB_Notes->setObjectName(QStringLiteral("ChB_Notes"));
    ChB_Notes->setFocusPolicy(Qt::TabFocus);
    ChB_Candidates = new QCheckBox(QStringLiteral("Kandidaten zeigen"), this);
    ChB_Candidates->setObjectName(QStringLiteral("ChB_Candidates"));
    ChB_Candidates->setFocusPolicy(Qt::TabFocus);
    // The box only changes what is drawn, not the game, so it goes to refresh() and not to
    // changed().
    connect(ChB_Candidates, &QCheckBox::toggled, this, &PlayWindow::refresh);
    btn_AllMarks = button("btn_AllMarks", QStringLiteral("Alle Notizen"), &PlayWindow::markAllCandidates);
    row3->addWidget(ChB_Notes);
    row3->addWidget(btn_AllMarks);
    row3->addWidget(ChB_Candidates);
    row3->addStretch();
    btn_Settings = new QPushButton(QStringLiteral("Einstellungen…"), this);
    btn_Settings->setObjectName(QStringLiteral("btn_Settings"));
    btn_Settings->setToolTip(QStringLiteral("Hervorhebungen, Notizen und Farbschema einstellen"));
    connect(btn_Settings, &QPushButton::clicked, this, [this] { editPlaySettings(this); });
    row3->addWidget(btn_Settings);
    controlRows->addLayout(row3);

    statusLine = new QStatusBar(this);
    statusLine->setObjectName(QStringLiteral("statusLine"));
    statusLine->setSizeGripEnabled(false);
    layout->addWidget(statusLine);

    // Undo, redo and pause are kept as members, unlike the actions of bindShortcuts(), because
    // refresh() enables and disables them along with their buttons.
    undoAction = new QAction(QStringLiteral("Rückgängig"), this);
    undoAction->setShortcuts(keysOf(PlayCommand::Undo));
    connect(undoAction, &QAction::triggered, this, &PlayWindow::undo);
    redoAction = new QAction(QStringLiteral("Wiederholen"), this);
    redoAction->setShortcuts(keysOf(PlayCommand::Redo));
    connect(redoAction, &QAction::triggered, this, &PlayWindow::redo);
    // The pause key, or F8 on keyboards without one: no key that types a value of any kind.
    pauseAction = new QAction(QStringLiteral("Pause"), this);
    pauseAction->setShortcuts(keysOf(PlayCommand::Pause));
    connect(pauseAction, &QAction::triggered, this, &PlayWindow::togglePause);
    // An action's shortcut works only once the action belongs to a widget; being its child is not
    // enough.
    addAction(undoAction);
    addAction(redoAction);
    addAction(pauseAction);
    helpAction = new QAction(QStringLiteral("Hilfe"), this);
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    connect(helpAction, &QAction::triggered, this, &PlayWindow::helpRequested);
    addAction(helpAction);
}

// Replaces the current puzzle. The order matters: the old search ends and the old game is saved
// while puzzle_, game_ and the counters still describe it; then everything is reset, the saved
// game laid over the fresh one, and the new search started last, on the new givens.
void PlayWindow::start(const Board& position) {
    stopSolutionSearch();
    saveGame();
    puzzle_ = PuzzleKey::of(position);
    // Records still waiting for the old puzzle's grade are dropped: its search has been stopped,
    // and the next rating would file them under another puzzle's grade.
    awaitingGrade_.clear();
    setPuzzleName(QStringLiteral("Rätsel"));
    game_.start(position);
    arrangeFor(game_.kind());
    selected_.reset();
    markedWrong_.clear();
    saved_ = false;
    hintsUsed_ = 0;
    revealed_ = false;
    solutions_.clear();
    paused_ = false;
    clock_.restartAt(0);
    rating_.reset();
    path_.reset();
    hintSteps_.forget();
    ratingLabel->setText(QStringLiteral("Schwierigkeit: …"));
    // Cleared before continueSavedGame(), whose message about the continued or set-aside save has
    // to stay visible.
    statusLine->clearMessage();
    continueSavedGame();
    updateClock();
    refresh();
    startSolutionSearch();
}

// Lays the saved game of puzzle_ over the fresh one that start() has just set up. With no save, or
// one that cannot be used, the fresh game and the zeroed counters simply stay, so an early return
// needs no cleaning up.
void PlayWindow::continueSavedGame() {
    SaveFolder::Loaded loaded = saves_.load(*puzzle_);
    if (loaded.problem) {
        showMessage(setAsideText(*loaded.problem, loaded.setAsideAs));
        return;
    }
    if (!loaded.game) return;
    const SavedGame& save = *loaded.game;
    // The save was readable but does not fit the givens. restore() leaves the game as freshly
    // started in that case, and the file is set aside here so that the new game does not overwrite
    // it.
    if (!game_.restore(puzzle_->board(), save.cells, save.history, save.stepsDone)) {
        showMessage(setAsideText(SaveReading::Outcome::Damaged, saves_.setAside(*puzzle_)));
        return;
    }
    // After restore(), because starting a game clears the ruled-out candidates. The result is not
    // needed: masks that do not fit are left out and the game goes on without them.
    game_.restoreRuledOut(save.ruledOut);
    // Marks the game as already on disk, so that the next saveGame() does not count it in the
    // statistics as started a second time.
    saved_ = true;
    hintsUsed_ = save.hintsUsed;
    revealed_ = save.revealed;
    solutions_ = save.solutions;
    // Set before the message, since solvedText() reads the played time from the clock.
    clock_.restartAt(save.playedMs);
    showMessage(game_.solved() ? solvedText() : QStringLiteral("Gespeichertes Spiel fortgesetzt."));
}

// Writes the current game under its puzzle's key. It is called after changes and also on pausing,
// hiding and closing, so that the played time is kept when no cell has changed. A failed write
// only shows a message and leaves saved_ as it was, so a later call tries again.
void PlayWindow::saveGame() {
    if (!puzzle_) return;
    // A game without a change or a hint has nothing to keep.
    if (!saved_ && game_.history().empty() && hintsUsed_ == 0) return;
    SavedGame save = SavedGame::of(*puzzle_, game_);
    save.playedMs = clock_.playedMs();
    save.hintsUsed = hintsUsed_;
    save.revealed = revealed_;
    save.solutions = solutions_;
    save.lastPlayed = QDateTime::currentDateTimeUtc();
    QString error;
    if (saves_.write(save, error)) {
        // The first successful write counts the game as started, so a puzzle that is only looked
        // at does not enter the statistics. The test must come before saved_ is set.
        if (!saved_) recordGameStarted();
        saved_ = true;
    } else
        showMessage(QStringLiteral("Spielstand nicht gespeichert: %1").arg(error));
}

// Counts the completions of the givens and works out the rating's path on a worker thread. The
// worker gets its own copy of the givens and writes only to *s, never to the window, so the user
// can play on meanwhile.
void PlayWindow::startSolutionSearch() {
    // The number ties a result to the puzzle it was computed for; solutionFound() ignores a result
    // that carries an older one.
    const unsigned generation = ++generation_;
    auto search = std::make_unique<Search>();
    Search* s = search.get();
    const Board givens = game_.givensBoard();
    s->task = std::make_unique<BackgroundTask>(
        [givens, s] {
            // Contradictory givens leave completions empty without counting as cancelled, so the
            // finished handler still runs and reports that there is no solution.
            if (givens.contradiction()) return;
            CompletionCounter counter;
            counter.load(givens);
            // Two completions are enough to tell none, one and several apart, so the count need
            // not go on.
            s->cancelled = counter.count({.limit = 2, .cancel = &s->cancel, .found = &s->completions}).cancelled;
            if (s->cancelled) return;
            // The rating's path, with the uniqueness techniques when the count found one completion.
            ladder::Position position = ladder::positionOf(givens);
            // Set from the count just made, which is why the count runs before the path.
            position.oneCompletion = s->completions.size() == 1;
            s->path = ladder::solvingPath(std::move(position), ladder::Grade::SearchOnly, &s->cancel);
            s->cancelled = s->path.cancelled;
        },
        QThread::LowPriority);
    // With the window as context object the handler runs in the window's thread, where game_ and
    // the labels may be touched. A cancelled search delivers nothing, as its completions and path
    // may be partial.
    connect(s->task.get(), &BackgroundTask::finished, this, [this, s, generation] {
        if (!s->cancelled) solutionFound(generation, s->completions, s->path);
    });
    s->task->start();
    search_ = std::move(search);
}

// Cancels the search and blocks until the worker has returned. The wait must come before the
// reset, because the worker still writes into the Search object until then. Does nothing when no
// search exists.
void PlayWindow::stopSolutionSearch() {
    if (!search_) return;
    search_->cancel = true;
    search_->task->wait();
    search_.reset();
}

// Blocks the caller until the solutions are known or the time is up, and returns whether they are
// known. It keeps processing events because the result reaches solutionFound() through this
// thread; sleeping alone would hold it back. The millisecond of sleep keeps the loop from
// spinning.
bool PlayWindow::waitForSolution(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (game_.solutionState() == SolutionState::Unknown && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return game_.solutionState() != SolutionState::Unknown;
}

// Takes over the result of the search. path_, rating_ and the game's solution state are set
// together, so a missing path_ means that the search has not reported yet, which showSolvingPath()
// relies on.
void PlayWindow::solutionFound(unsigned generation, const std::vector<Grid>& completions, const ladder::SolvingPath& path) {
    if (generation != generation_) return;
    game_.setSolutions(completions);
    path_ = path;
    rating_ = ladder::ratingOf(path);
    ratingLabel->setText(QStringLiteral("Schwierigkeit: %1").arg(QString::fromStdString(ladder::ratingText(*rating_))));
    // The list is emptied before its records run, so each runs once. rating_ is already set by
    // now, and later records bypass the list.
    for (const auto& record : std::exchange(awaitingGrade_, {})) record(rating_->grade);
    // A unique solution is not announced, which leaves an earlier message such as the one about
    // the continued game in place.
    if (game_.solutionState() == SolutionState::None || game_.solutionState() == SolutionState::Several)
        showMessage(solutionMissingText());
}

// Says why a command that needs the unique solution cannot work now. Empty when the solution is
// unique, so callers ask only after finding that it is not, or that the path is missing.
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

// Shown without a timeout: the text stays until the next message replaces it or clearMessage()
// removes it.
void PlayWindow::showMessage(const QString& text) { statusLine->showMessage(text); }

void PlayWindow::showClock() { clockLabel->setText(QStringLiteral("Zeit: %1").arg(playedTimeText(clock_.playedMs()))); }

// The one place that decides whether time counts. Whatever alters one of the four conditions
// (shown, minimized, paused, solved) has to call this afterwards. The label is refreshed at the
// end as well, so a stopped clock shows its final time and not that of the last tick.
void PlayWindow::updateClock() {
    const bool run = shown_ && !isMinimized() && !paused_ && !game_.solved();
    clock_.setRunning(run);
    if (run)
        clockTimer_->start();
    else
        clockTimer_->stop();
    showClock();
}

QString PlayWindow::solvedText() const {
    return QStringLiteral("Gelöst! Zeit: %1, Tipps: %2").arg(playedTimeText(clock_.playedMs())).arg(hintsUsed_);
}

// After any change of the cells: earlier findings no longer hold. The change that solves the
// puzzle stops the clock for good and is counted among the puzzle's solutions.
void PlayWindow::changed() {
    hintSteps_.forget();
    markedWrong_.clear();
    statusLine->clearMessage();
    // Before the solved branch: this stops the clock, so that the stored solution, the message and
    // the statistics all read the same final time.
    updateClock();
    if (game_.solved()) {
        // A solve is added once, since a solved game refuses further entries, undo and redo.
        // saveGame() below runs after this so that the file holds the new solution too.
        solutions_.push_back({clock_.playedMs(), hintsUsed_, QDateTime::currentDateTimeUtc()});
        showMessage(solvedText());
        recordGameSolved();
    }
    refresh();
    saveGame();
}

// For hints that change no cell: changed() is not called for them, so the new count has to be
// saved here.
void PlayWindow::noteHintUsed() {
    ++hintsUsed_;
    saveGame();
}

// Draws everything anew from the current state and sets which controls are usable. It changes
// neither the game nor the save, so it may be called at any time after the controls are built.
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
            // With the box checked, the engine's candidates replace the user's marks, less those
            // that applied hints have ruled out. Bit v stands for value v: candidates 1, 2 and 5
            // with 2 ruled out show 1 and 5.
            p.marks = candidates ? game_.engineCandidates(x, y) & ~game_.ruledOut(x, y) : c.marks;
            if (game_.clashes(x, y)) p.highlights |= sheet::kClash;
        }
    // Highlights are added to the finished cells and combined as bits, so one cell can be
    // clashing, wrong and part of a selection at once.
    hintSteps_.mark(picture, game_);
    for (const auto& [x, y] : markedWrong_) picture.at(x, y).highlights |= sheet::kWrong;
    if (selected_)
        sheet::highlightSelection(picture, selected_->first, selected_->second,
                                  {settings_.highlightHouses, settings_.highlightSameValue});
    board->setPicture(std::move(picture));
    boardOrPause_->setCurrentWidget(paused_ ? static_cast<QWidget*>(pauseLabel) : board);
    btn_Pause->setText(paused_ ? QStringLiteral("Weiter") : QStringLiteral("Pause"));
    btn_Pause->setEnabled(!game_.solved());
    pauseAction->setEnabled(!game_.solved());
    // Saving the puzzle and the settings are not in this list: neither touches the running game,
    // so both stay available during a pause.
    for (QWidget* control : std::initializer_list<QWidget*>{btn_Check, btn_Hint, btn_Apply, btn_Reveal, btn_SolvingPath, btn_NewGame, btn_Reset, btn_StartOver, ChB_Notes, ChB_Candidates, btn_AllMarks, valuePalette})
        control->setEnabled(!paused_);
    btn_Undo->setEnabled(!paused_ && game_.canUndo());
    btn_Redo->setEnabled(!paused_ && game_.canRedo());
    undoAction->setEnabled(!paused_ && game_.canUndo());
    redoAction->setEnabled(!paused_ && game_.canRedo());
}

// In note mode a value toggles a mark, otherwise it becomes the entry. When the game refuses it (a
// given, the same value again, a solved game), changed() is skipped and the current hint, wrong
// marks and message stay.
void PlayWindow::typeValue(int value) {
    if (!selected_) return;
    const auto [x, y] = *selected_;
    if (ChB_Notes->isChecked() ? game_.toggleMark(x, y, value) : enterAt(x, y, value)) changed();
}

bool PlayWindow::event(QEvent* event) {
    // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it claims Alt
    // with a value key for the board, so that the key arrives in keyPressEvent() and no shortcut
    // takes it.
    if (event->type() == QEvent::ShortcutOverride && !paused_ &&
        oneOffMarkValue(game_.kind(), *static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// Handles, in this order, arrows, deletion, one-off marks and typed values; other keys go to the
// base class. While paused all of them do, so the hidden board cannot be changed from the
// keyboard.
void PlayWindow::keyPressEvent(QKeyEvent* event) {
    if (paused_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        const int n = game_.size();
        auto [x, y] = selected_.value_or(std::make_pair(0, 0));
        // Without a selection the first arrow key selects the top left cell and does not move.
        // After that the selection wraps round the edge: with n = 9, left from x = 0 gives (0 + 8)
        // % 9 = 8, and right from 8 gives 9 % 9 = 0. Adding n - 1 avoids a negative remainder.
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
    if (const auto mark = oneOffMarkValue(game_.kind(), *event)) {
        toggleMarkOfSelected(*mark);
        return;
    }
    const QString text = event->text();
    // Only a single ASCII character is looked up, so the cast to char loses nothing. Ctrl and Alt
    // combinations are left out because they are commands or marks, not values.
    if (text.size() == 1 && text.at(0).unicode() < 0x80 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (const auto value = charValue(game_.kind(), static_cast<char>(text.at(0).unicode()))) {
            typeValue(*value);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// A solved board needs no solution to be checked against: it is one.
void PlayWindow::check() {
    if (game_.solved()) {
        showMessage(solvedText());
        return;
    }
    if (game_.solutionState() != SolutionState::Unique) {
        showMessage(solutionMissingText());
        return;
    }
    // The marks stay until the next change, hint or restart clears them; refresh() draws them.
    markedWrong_ = game_.wrongEntries();
    refresh();
    if (markedWrong_.empty())
        showMessage(QStringLiteral("Kein Eintrag weicht von der Lösung ab."));
    else if (markedWrong_.size() == 1)
        showMessage(QStringLiteral("1 Eintrag weicht von der Lösung ab."));
    else
        showMessage(QStringLiteral("%1 Einträge weichen von der Lösung ab.").arg(markedWrong_.size()));
}

// Asks hintSteps_ for the next message and shows what it points at. Repeated presses are told
// apart in hintSteps_, which also decides through press.counts whether this one adds to the hints
// used.
void PlayWindow::hint() {
    if (game_.solved()) {
        showMessage(solvedText());
        return;
    }
    if (game_.solutionState() != SolutionState::Unique) {
        showMessage(solutionMissingText());
        return;
    }
    const HintSteps::Press press = hintSteps_.press(game_);
    markedWrong_.clear();
    // A wrong entry takes precedence over the step's focus cell: it is marked like a finding of
    // check() and selected, so that the user can correct it directly.
    if (const auto wrong = hintSteps_.wrongCell()) {
        markedWrong_.push_back(*wrong);
        selected_ = wrong;
    } else if (const auto focus = hintSteps_.focusCell(game_.size())) {
        selected_ = focus;
    }
    showMessage(press.message);
    if (press.counts) noteHintUsed();
    refresh();
}

// Carries out the step that the last hint showed. It refuses when no step is held or when the hint
// pointed at a wrong entry.
void PlayWindow::applyHint() {
    const std::optional<ladder::Step>& step = hintSteps_.step();
    if (!step || hintSteps_.wrongCell()) {
        showMessage(QStringLiteral("Erst \"Tipp\", dann \"Anwenden\"."));
        return;
    }
    const int n = game_.size();
    bool done = false;
    // A cell index splits into column and row: with n = 9, cell 14 is x = 14 % 9 = 5 and y = 14 /
    // 9 = 1. enter() stands before the || so that every placement is made even after one has
    // succeeded. It is the plain enter(), so the peers' marks stay whatever the setting says.
    for (const ladder::CellValue& p : step->placements) done = game_.enter(p.cell % n, p.cell / n, p.value) || done;
    std::vector<std::pair<int, int>> removals;
    for (const ladder::CellValue& r : step->removals) removals.emplace_back(r.cell, r.value);
    const std::size_t stepsBefore = game_.history().size();
    if (!removals.empty() && game_.ruleOut(removals) && game_.history().size() == stepsBefore) {
        // Only ruled out, no mark changed: the game changed all the same.
        hintSteps_.forget();
        refresh();
        saveGame();
        return;
    }
    if (done || !removals.empty()) changed();
}

// Lists the path that the search computed from the givens, whatever the user has entered since.
// The window is created on first use and kept for later calls.
void PlayWindow::showSolvingPath() {
    if (!path_) {
        showMessage(solutionMissingText());
        return;
    }
    if (pathWindow_ == nullptr) pathWindow_ = new SolvingPathWindow(this);
    pathWindow_->showPath(*path_);
    pathWindow_->show();
    pathWindow_->raise();
}

// The dialog is created and connected once, then reused. open() returns at once, and the outcome
// arrives in newGameEnded().
void PlayWindow::newGame() {
    if (newGameDialog_ == nullptr) {
        newGameDialog_ = new NewGameDialog(this);
        connect(newGameDialog_, &QDialog::finished, this, &PlayWindow::newGameEnded);
    }
    newGameDialog_->open();
}

void PlayWindow::newGameEnded(int result) {
    if (result == QDialog::Accepted && newGameDialog_->puzzle()) {
        // start() comes first because it sets a general window title and clears the status line,
        // which would wipe out the name and message set below.
        start(*newGameDialog_->puzzle());
        const std::string_view level = ladder::facts(newGameDialog_->request().grade).name;
        // The level's name is a string_view, which need not end in a null character, so its length
        // is passed along.
        setPuzzleName(QStringLiteral("Neues Spiel – %1").arg(QString::fromUtf8(level.data(), static_cast<qsizetype>(level.size()))));
        showMessage(QStringLiteral("Neues Rätsel erstellt."));
        return;
    }
    if (newGameDialog_->notFound()) showMessage(QStringLiteral("Kein Rätsel dieser Stufe gefunden."));
}

void PlayWindow::reveal() {
    if (game_.solutionState() != SolutionState::Unique) {
        showMessage(solutionMissingText());
        return;
    }
    // Without a selection, (-1, -1) names no cell, and the game falls back to the first open cell
    // that is not yet right.
    const auto [x, y] = selected_.value_or(std::make_pair(-1, -1));
    const auto revealed = game_.reveal(x, y);
    if (!revealed) {
        showMessage(QStringLiteral("Kein Feld zum Aufdecken."));
        return;
    }
    selected_ = revealed;
    // Counted before changed(), so that if this value solves the puzzle, the message, the
    // statistics and the save already include it.
    ++hintsUsed_;
    revealed_ = true;
    changed();
}

void PlayWindow::undo() {
    if (game_.undo()) changed();
}

void PlayWindow::redo() {
    if (game_.redo()) changed();
}

// A new try at the puzzle: the clock and the hints count from zero again, also when the board
// held nothing to take away.
void PlayWindow::reset() {
    // The counters are zeroed before game_.reset(), because changed() saves them. Unlike
    // startOver(), this keeps the list of earlier solutions and the save file.
    clock_.restartAt(0);
    hintsUsed_ = 0;
    revealed_ = false;
    if (game_.reset()) {
        changed();
        return;
    }
    showClock();
    saveGame();
}

// Forgets the puzzle's save with its solutions and begins at the bare givens. What the search
// found stays valid, as the givens are the same, so no new search is needed. Nothing is saved
// here: with saved_ false the next change or counted hint creates a new file and counts as a new
// start.
void PlayWindow::startOver() {
    if (!puzzle_) return;
    saves_.remove(*puzzle_);
    saved_ = false;
    hintsUsed_ = 0;
    revealed_ = false;
    solutions_.clear();
    clock_.restartAt(0);
    game_.startOver();
    selected_.reset();
    hintSteps_.forget();
    markedWrong_.clear();
    statusLine->clearMessage();
    updateClock();
    refresh();
}

void PlayWindow::togglePause() {
    // A paused game always resumes, while a solved one cannot be paused, since its clock has
    // stopped for good.
    paused_ = !paused_ && !game_.solved();
    updateClock();
    refresh();
    saveGame();
}

void PlayWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    shown_ = true;
    updateClock();
}

void PlayWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The flag is cleared before updateClock(), which then halts the clock, so the save holds the
    // time up to this moment.
    shown_ = false;
    updateClock();
    saveGame();
}

void PlayWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    updateClock();
    // Maximizing also arrives here but leaves the clock running, so a save is made only when the
    // clock stands still, as after minimizing.
    if (!clock_.running()) saveGame();
}

void PlayWindow::applySettings(const PlaySettings& settings) {
    settings_ = settings;
    refresh();
}

// The common way in for values typed, picked from the palette or chosen in the menu, so that the
// setting about peers' marks applies to all three. Returns false when nothing changed.
bool PlayWindow::enterAt(int x, int y, int value) {
    return settings_.removeMarksOnPlacement ? game_.enterClearingPeerMarks(x, y, value) : game_.enter(x, y, value);
}

void PlayWindow::placeValue(int value) {
    if (paused_ || !selected_) return;
    if (enterAt(selected_->first, selected_->second, value)) changed();
}

void PlayWindow::toggleMarkOfSelected(int value) {
    if (paused_ || !selected_) return;
    if (game_.toggleMark(selected_->first, selected_->second, value)) changed();
}

void PlayWindow::toggleMarkMode() {
    // The shortcut's action is not disabled during a pause, so the pause is tested here.
    if (!paused_) ChB_Notes->toggle();
}

void PlayWindow::markAllCandidates() {
    if (paused_) return;
    if (game_.markAllCandidates()) changed();
}

// Selects the cell in any case, but opens the menu only for one that is not a given. The values
// offered are those no peer holds, and dismissing the menu changes nothing.
void PlayWindow::offerCellValues(int x, int y, const QPoint& globalPos) {
    if (paused_ || !game_.inRange(x, y)) return;
    select(x, y);
    if (game_.cell(x, y).given >= 0) return;
    const auto choice = askCellValue(this, globalPos, game_.kind(), game_.allowedValues(x, y), game_.cell(x, y).marks);
    if (!choice) return;
    if (choice->asMark ? game_.toggleMark(x, y, choice->value) : enterAt(x, y, choice->value)) changed();
}

// Undo, redo and pause are left out because buildControls() already gave them actions; a second
// action with the same keys would make the shortcut ambiguous and Qt would trigger neither.
void PlayWindow::bindShortcuts() {
    const auto bind = [this](PlayCommand command, const QString& text, void (PlayWindow::*slot)()) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keysOf(command));
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    bind(PlayCommand::MarkMode, QStringLiteral("Notizen"), &PlayWindow::toggleMarkMode);
    bind(PlayCommand::AllMarks, QStringLiteral("Alle Notizen"), &PlayWindow::markAllCandidates);
    bind(PlayCommand::Check, QStringLiteral("Prüfen"), &PlayWindow::check);
    bind(PlayCommand::Hint, QStringLiteral("Tipp"), &PlayWindow::hint);
    bind(PlayCommand::Reveal, QStringLiteral("Feld aufdecken"), &PlayWindow::reveal);
    bind(PlayCommand::NewGame, QStringLiteral("Neues Spiel"), &PlayWindow::newGame);
}

// Key names come from the shortcut table through tooltipWithKeys(), so a changed key shows up here
// by itself. Controls without a shortcut get plain text.
void PlayWindow::addTooltips() {
    btn_Check->setToolTip(tooltipWithKeys(QStringLiteral("Einträge mit der Lösung vergleichen und falsche markieren"), PlayCommand::Check));
    btn_Hint->setToolTip(tooltipWithKeys(QStringLiteral("Den nächsten logischen Schritt zeigen"), PlayCommand::Hint));
    btn_Reveal->setToolTip(tooltipWithKeys(QStringLiteral("Den Wert der Lösung ins gewählte Feld eintragen"), PlayCommand::Reveal));
    btn_Undo->setToolTip(tooltipWithKeys(QStringLiteral("Den letzten Schritt zurücknehmen"), PlayCommand::Undo));
    btn_Redo->setToolTip(tooltipWithKeys(QStringLiteral("Den zurückgenommenen Schritt wiederholen"), PlayCommand::Redo));
    btn_Reset->setToolTip(QStringLiteral("Alle Einträge und Notizen entfernen; Uhr und Tipps beginnen bei null"));
    btn_StartOver->setToolTip(QStringLiteral("Den Spielstand löschen und das Rätsel neu beginnen"));
    btn_Pause->setToolTip(tooltipWithKeys(QStringLiteral("Uhr anhalten und Brett verbergen, oder weiterspielen"), PlayCommand::Pause));
    btn_Apply->setToolTip(QStringLiteral("Den gezeigten Schritt ausführen: den Wert eintragen oder die Kandidaten streichen"));
    btn_SavePuzzle->setToolTip(QStringLiteral("Die Vorgaben dieses Rätsels als Rätseldatei speichern, wie „Datei → Speichern“"));
    btn_SolvingPath->setToolTip(QStringLiteral("Den ganzen Lösungsweg von den Vorgaben an auflisten"));
    btn_NewGame->setToolTip(tooltipWithKeys(QStringLiteral("Ein neues Rätsel einer gewählten Art und Stufe erstellen"), PlayCommand::NewGame));
    btn_AllMarks->setToolTip(tooltipWithKeys(QStringLiteral("Jedem leeren Feld seine möglichen Werte als Notizen geben"), PlayCommand::AllMarks));
    ChB_Notes->setToolTip(tooltipWithKeys(QStringLiteral("Getippte Werte als Notizen setzen; Alt+Wert setzt eine Notiz auch so"), PlayCommand::MarkMode));
    ChB_Candidates->setToolTip(QStringLiteral("Die möglichen Werte des Programms statt der eigenen Notizen zeigen"));
    board->setToolTip(QStringLiteral("Feld wählen: Klick oder Pfeiltasten; Wert tippen; Rechtsklick bietet die möglichen Werte"));
    ratingLabel->setToolTip(QStringLiteral("Schwierigkeit des Rätsels"));
    clockLabel->setToolTip(QStringLiteral("Gespielte Zeit"));
    pauseLabel->setToolTip(tooltipWithKeys(QStringLiteral("Das Spiel ruht"), PlayCommand::Pause));
    statusLine->setToolTip(QStringLiteral("Meldungen des Spielbretts"));
}

// Chains the widgets pairwise, each to its successor: the board, the palette's values, then the
// controls. It runs again from arrangeFor(), because the palette's buttons depend on the puzzle's
// kind.
void PlayWindow::orderTabStops() {
    std::vector<QWidget*> order{board};
    for (int v = 0; v < valuePalette->count(); ++v) order.push_back(valuePalette->button(v));
    for (QWidget* w : std::initializer_list<QWidget*>{btn_Check, btn_Hint, btn_Apply, btn_Reveal, btn_SolvingPath, btn_Undo,
                                                      btn_Redo, btn_Reset, btn_StartOver, btn_NewGame, btn_SavePuzzle, ChB_Notes,
                                                      btn_AllMarks, ChB_Candidates, btn_Settings, btn_Pause})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// Fits palette, controls and window size to the kind. It does nothing when the kind is the same as
// before, so a size the user has chosen survives a new puzzle of that kind.
void PlayWindow::arrangeFor(Kind kind) {
    const bool kindChanged = arrangedFor_ != kind;
    if (!kindChanged) return;
    arrangedFor_ = kind;
    valuePalette->showValuesOf(kind);
    orderTabStops();
    const bool beside = controlsBesideBoard(kind);
    // The controls sit in one of the two layouts, or in neither place yet changed; removing them
    // from both spares asking which, as removing a widget a layout does not hold has no effect.
    outer_->removeWidget(controls_);
    side_->removeWidget(controls_);
    if (beside)
        side_->insertWidget(1, controls_);
    else
        outer_->insertWidget(outer_->indexOf(statusLine), controls_);
    // The rows turn with their place: beside the board their buttons stand one below the other,
    // under it they run from left to right.
    for (int i = 0; i < controls_->layout()->count(); ++i)
        if (auto* row = qobject_cast<QBoxLayout*>(controls_->layout()->itemAt(i)->layout()))
            row->setDirection(beside ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (const QScreen* where = screen()) resize(playWindowSize(kind, where->availableGeometry().size()));
}

}  // namespace rastrix::ui

namespace rastrix::ui {

void PlayWindow::setPuzzleName(const QString& name) { setWindowTitle(QStringLiteral("%1 – Spielbrett").arg(name)); }

// Writes the puzzle's givens through a session of its own, so neither the user's entries nor the
// program's open session is involved.
void PlayWindow::savePuzzle() {
    if (!puzzle_) return;
    const std::optional<QString> path = askPuzzleFile(this);
    if (!path) return;
    Session session;
    session.board = puzzle_->board();
    session.drawBoardText();
    if (const FileError error = session.save(QFile::encodeName(*path).toStdString()))
        showMessage(QStringLiteral("Rätsel nicht gespeichert: %1").arg(QString::fromStdString(*error)));
    else
        showMessage(QStringLiteral("Rätsel gespeichert: %1").arg(QFileInfo(*path).fileName()));
}

// Statistics are kept by grade, which is unknown until the search ends. With a rating the record
// runs at once, otherwise solutionFound() runs it later; a record must therefore carry the values
// of its moment and not read them when it runs.
void PlayWindow::recordWithGrade(std::function<void(ladder::Grade grade)> record) {
    if (rating_)
        record(rating_->grade);
    else
        awaitingGrade_.push_back(std::move(record));
}

void PlayWindow::recordGameStarted() {
    // The statistics are loaded, changed and written back within each record, so the window holds
    // no copy that could go stale.
    recordWithGrade([this, kind = game_.kind()](ladder::Grade grade) {
        GameStatistics statistics;
        statistics.load();
        statistics.gameStarted(kind, grade);
        QString error;
        if (!statistics.save(error)) showMessage(QStringLiteral("Statistik nicht gespeichert: %1").arg(error));
    });
}

// The "Gelöst!" message names a new best time of the kind and grade.
void PlayWindow::recordGameSolved() {
    // Time, hints and the reveal flag are captured by value, because a reset before the grade
    // arrives would set them back to zero.
    recordWithGrade([this, kind = game_.kind(), ms = clock_.playedMs(), hints = hintsUsed_, revealed = revealed_](ladder::Grade grade) {
        GameStatistics statistics;
        statistics.load();
        // The best time is announced only while the game is still solved, since the record may run
        // after the user has reset the board.
        const bool best = statistics.gameSolved(kind, grade, ms, hints, revealed);
        QString error;
        if (!statistics.save(error))
            showMessage(QStringLiteral("Statistik nicht gespeichert: %1").arg(error));
        else if (best && game_.solved())
            showMessage(solvedText() + QStringLiteral(" – neue Bestzeit!"));
    });
}

}  // namespace rastrix::ui

#include "ui/main_window.hpp"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <utility>

#include "files/text_file.hpp"
#include "generator/puzzle_generator.hpp"
#include "ui/about_window.hpp"
#include "ui/background_task.hpp"
#include "ui/captions.hpp"
#include "ui/recent_files.hpp"
#include "ui/status_text.hpp"
#include "ui/tuning.hpp"
#include "ui/user_prompts.hpp"

namespace rastrix::ui {

struct TForm1::Run {
    // Automatic solving uses its solving part alone, the generator all of it.
    GeneratorControl control;
    // The generator sets only whether it was cancelled.
    AutosolveOutcome outcome;
    RunKind kind = RunKind::Solve;
    // Opening a file: the path, the lines read, the read's progress and the failure, if any.
    std::string path;
    ReadControl reading;
    TextLines lines;
    FileError readError;
    // Worker side: how many lines of the session's debug list the window has been given.
    std::size_t debugLinesHanded = 0;
};

namespace {

QString joinedLines(const std::vector<std::string>& lines) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines) list.append(QString::fromStdString(line));
    return list.join(QLatin1Char('\n'));
}

QStringList linesFrom(const DebugList& debug, std::size_t first) {
    QStringList lines;
    if (first >= debug.size()) return lines;
    lines.reserve(static_cast<qsizetype>(debug.size() - first));
    for (std::size_t i = first; i < debug.size(); ++i) lines.append(QString::fromStdString(debug[i]));
    return lines;
}

std::optional<std::string> localPath(const std::optional<QString>& chosen) {
    if (!chosen) return std::nullopt;
    return QFile::encodeName(*chosen).toStdString();
}

QString fromLocalPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

constexpr int kProgressIntervalMs = tuning::kProgressIntervalMs;
// The steps of the progress bar while a file is read.
constexpr long long kProgressSteps = 1000;

}  // namespace

TForm1::TForm1(FileChooser& fileChooser, ErrorReporter& errorReporter, QWidget* parent)
    : QMainWindow(parent), fileChooser_(fileChooser), errorReporter_(errorReporter), puzzleSource_(kNoPuzzleFile) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(mainCaption());
    buildControls();
    buildMenu();
    buildStatusBar();
    setTabOrderOfControls();
    connectHandlers();
    sizeToClientArea();
    move(244, 127);

    session_.thousandsSeparator = QLocale::system().groupSeparator().toStdString();
    showSession();

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(kProgressIntervalMs);
    connect(progressTimer_, &QTimer::timeout, this, &TForm1::showProgress);
}

TForm1::~TForm1() {
    if (worker_) {
        run_->control.cancel();
        run_->reading.cancel = true;
        worker_->wait();
        delete worker_;
    }
}

void TForm1::connectHandlers() {
    connect(SpEd_PuzzleNr, &QSpinBox::valueChanged, this, &TForm1::SpEd_PuzzleNrChange);
    connect(btn_Block, &QPushButton::clicked, this, &TForm1::btn_BlockClick);
    connect(btn_RowCol, &QPushButton::clicked, this, &TForm1::btn_RowColClick);
    connect(btn_Twin, &QPushButton::clicked, this, &TForm1::btn_TwinClick);
    connect(btn_ShowArray, &QPushButton::clicked, this, &TForm1::btn_ShowArrayClick);
    connect(btn_Autosolve, &QPushButton::clicked, this, &TForm1::btn_AutosolveClick);
    connect(btn_ShowCand, &QPushButton::clicked, this, &TForm1::btn_ShowCandClick);
    connect(btn_clrDebuglist, &QPushButton::clicked, this, &TForm1::btn_clrDebuglistClick);
    connect(ChB_SaveProtection, &QCheckBox::toggled, this, &TForm1::ChB_SaveProtectionChange);
    connect(MenuDateiLaden, &QAction::triggered, this, &TForm1::MenuDateiLadenClick);
    connect(MenuDateiSpeichern, &QAction::triggered, this, &TForm1::MenuDateiSpeichernClick);
    connect(MenuDateiBeenden, &QAction::triggered, this, &TForm1::MenuDateiBeendenClick);
    connect(MenuExtrasNewSudoku, &QAction::triggered, this, &TForm1::MenuExtrasNewSudokuClick);
    connect(MenuExtrasNewTetradoku, &QAction::triggered, this, &TForm1::MenuExtrasNewTetradokuClick);
    connect(MenuExtrasNewPentadoku, &QAction::triggered, this, &TForm1::MenuExtrasNewPentadokuClick);
    connect(MenuAbout, &QAction::triggered, this, &TForm1::MenuAboutClick);
    connect(MenuHelp, &QAction::triggered, this, &TForm1::MenuHelpClick);
    connect(MenuExtrasEinstellungen, &QAction::triggered, this, &TForm1::MenuExtrasEinstellungenClick);
    connect(MenuDateiZuletzt, &QMenu::aboutToShow, this, &TForm1::listRecentFiles);
    connect(btn_Cancel, &QPushButton::clicked, this, &TForm1::btn_CancelClick);
}

// The check boxes and radio buttons run no handler; automatic solving and the generator read
// them when they start.
void TForm1::readOptions() {
    session_.solveOptions = {RB_backtrack->isChecked() ? SolveMethod::Search : SolveMethod::Logic,
                             ChB_SolveList->isChecked(), ChB_autoSave->isChecked()};
}

void TForm1::showSession() {
    if (session_.boardText != shownMemo_) {
        shownMemo_ = session_.boardText;
        Memo1->setPlainText(joinedLines(shownMemo_));
    }

    const DebugList& debug = session_.debugLines;
    if (debug.size() < shownDebugLines_) {
        ListBox1->clear();
        shownDebugLines_ = 0;
    }
    appendToDebugList(linesFrom(debug, shownDebugLines_));

    {
        // Values set here are the program's, not the user's: the change handler must not run.
        const QSignalBlocker blocker(SpEd_PuzzleNr);
        SpEd_PuzzleNr->setRange(1, session_.puzzleNumber.max);
        SpEd_PuzzleNr->setValue(session_.puzzleNumber.value);
    }

    L_CntPuzzles->setText(QString::number(session_.puzzleCount));
    L_CntPuzzles->resize(std::max(7, L_CntPuzzles->sizeHint().width()), L_CntPuzzles->height());
    showStatus();
}

void TForm1::showStatus() {
    QString text = puzzleStatus(session_.board, puzzleSource_);
    if (!solvingOutcome_.isEmpty()) text = statusLine({text, solvingOutcome_});
    if (!statusNote_.isEmpty()) text = statusLine({text, std::exchange(statusNote_, QString())});
    L_Status->setText(text);
}

void TForm1::appendToDebugList(const QStringList& added) {
    if (added.isEmpty()) return;
    const int firstAdded = ListBox1->count();
    ListBox1->addItems(added);
    ListBox1->scrollToItem(ListBox1->item(firstAdded), QAbstractItemView::PositionAtTop);
    shownDebugLines_ += toSize(added.size());
}

void TForm1::showFileError(const FileError& error) {
    if (error) errorReporter_.reportFileError(this, QString::fromStdString(*error));
}

void TForm1::SpEd_PuzzleNrChange() {
    solvingOutcome_.clear();
    session_.choosePuzzle(SpEd_PuzzleNr->value());
    showPuzzleTakenFromFile();
    showSession();
    restartBoardWindow();
}

// The three technique passes change the board only; the view shows it after "ShowArray". The
// outcome of an earlier solving run no longer describes the board.
void TForm1::btn_BlockClick() {
    solvingOutcome_.clear();
    session_.applyPass(LogicPass::Block);
    showSession();
}

void TForm1::btn_RowColClick() {
    solvingOutcome_.clear();
    session_.applyPass(LogicPass::RowsColumns);
    showSession();
}

void TForm1::btn_TwinClick() {
    solvingOutcome_.clear();
    session_.applyPass(LogicPass::Twins);
    showSession();
}

void TForm1::btn_ShowArrayClick() {
    session_.drawBoardText();
    showSession();
}

void TForm1::btn_ShowCandClick() {
    session_.listCandidates();
    showSession();
}

void TForm1::btn_clrDebuglistClick() {
    session_.clearDebugLines();
    showSession();
}

// The memo stays read-only; enabled, it can be scrolled and its text selected and copied.
void TForm1::ChB_SaveProtectionChange() {
    Memo1->setEnabled(ChB_SaveProtection->isChecked());
}

void TForm1::MenuDateiLadenClick() {
    const std::optional<QString> chosen = fileChooser_.chooseFileToOpen(this, dialogFolder());
    rememberFolderOf(chosen);
    openFile(chosen);
}

QString TForm1::dialogFolder() const { return dialogStartFolder(fileOnHand_, lastFolderUsed_); }

void TForm1::rememberFolderOf(const std::optional<QString>& chosen) {
    if (chosen) lastFolderUsed_ = QFileInfo(*chosen).absolutePath();
}

void TForm1::openAtStart(const QString& path) { openFile(QFileInfo(path).absoluteFilePath()); }

// The file is read in the background, which a large list needs; its lines are then opened here.
void TForm1::openFile(const std::optional<QString>& chosen) {
    if (worker_) return;
    if (!chosen) {
        session_.drawBoardText();
        showSession();
        return;
    }
    const std::string path = *localPath(chosen);
    startRun(RunKind::Open, [path](Run& run) {
        run.path = path;
        std::string error;
        if (!Session::readFileToOpen(path, run.lines, error, &run.reading) && !error.empty()) run.readError = error;
    });
}

// A cancelled read, even one that had just ended, changes nothing.
void TForm1::openFinished(Run& run) {
    if (run.reading.cancel) {
        session_.drawBoardText();
        statusNote_ = QStringLiteral("Laden abgebrochen");
        showSession();
        return;
    }
    // The files last opened keep a file that was read, and lose one that could not be.
    if (run.readError)
        forgetRecentFile(fromLocalPath(run.path));
    else
        noteFileOpened(fromLocalPath(run.path));
    if (run.readError) {
        showSession();
        showFileError(run.readError);
        return;
    }
    session_.openLines(std::move(run.lines), run.path);
    showPuzzleTakenFromFile();
    showSession();
    restartBoardWindow();
}

// A file that was not recognised is no longer the old file, nor a file on hand: the puzzle on
// the board stays, but what else the session holds belongs to the refused file.
void TForm1::showPuzzleTakenFromFile() {
    if (session_.lastOpened() == OpenedFile::None) return;
    const QString path = fromLocalPath(session_.fileName);
    const std::string& refusal = session_.loadRefusal();
    puzzleSource_ = fileNameOf(path);
    if (!refusal.empty()) puzzleSource_ += QStringLiteral(": ") + QString::fromStdString(refusal);
    fileOnHand_ = session_.lastOpened() == OpenedFile::Unrecognised ? QString() : path;
    solvingOutcome_.clear();
}

void TForm1::MenuDateiSpeichernClick() {
    const std::optional<QString> chosen = fileChooser_.chooseFileToSave(this, dialogFolder());
    rememberFolderOf(chosen);
    const FileError error = chosen ? session_.save(*localPath(chosen)) : FileError();
    if (chosen && !error) {
        statusNote_ = QStringLiteral("gespeichert unter %1").arg(fileNameOf(*chosen));
        showStatus();
    }
    showFileError(error);
}

void TForm1::MenuDateiBeendenClick() { close(); }

void TForm1::MenuExtrasNewSudokuClick() { generatePuzzle(Kind::Sudoku); }
void TForm1::MenuExtrasNewTetradokuClick() { generatePuzzle(Kind::Tetradoku); }
void TForm1::MenuExtrasNewPentadokuClick() { generatePuzzle(Kind::Pentadoku); }

void TForm1::MenuAboutClick() {
    if (!about_) return;
    // A minimised about window comes back as it was before.
    about_->setWindowState(about_->windowState() & ~Qt::WindowMinimized);
    about_->show();
    about_->raise();
    about_->activateWindow();
    about_->setWindowTitle(aboutCaption());
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (worker_) {
        btn_CancelClick();
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    if (about_) about_->close();
    event->accept();
}

void TForm1::btn_AutosolveClick() {
    if (worker_) return;
    readOptions();
    startRun(RunKind::Solve, [this](Run& run) { run.outcome = session_.solve(&run.control.solving); });
}

// The generator reads the solving method the radio buttons choose.
void TForm1::generatePuzzle(Kind kind) {
    if (worker_) return;
    readOptions();
    const std::optional<std::uint64_t> seed = std::exchange(nextGeneratorSeed_, std::nullopt);
    startRun(RunKind::CreatePuzzle, [this, kind, seed](Run& run) {
        run.control.processMessages = [this, &run] { handDebugLinesToWindow(run); };
        run.outcome.cancelled = PuzzleGenerator(session_, kind, &run.control, seed).cancelled;
    });
}

// The window must not read the session while the worker changes it, so the new lines travel
// as a copy in a queued call, which runs on the window's thread before the end of the run is
// handled there.
void TForm1::handDebugLinesToWindow(Run& run) {
    QStringList added = linesFrom(session_.debugLines, run.debugLinesHanded);
    run.debugLinesHanded = session_.debugLines.size();
    if (added.isEmpty()) return;
    QMetaObject::invokeMethod(
        this, [this, added = std::move(added)] { appendToDebugList(added); }, Qt::QueuedConnection);
}

void TForm1::startRun(RunKind kind, std::function<void(Run&)> work) {
    run_ = std::make_unique<Run>();
    run_->kind = kind;
    run_->debugLinesHanded = session_.debugLines.size();
    setBusy(true);
    worker_ = new BackgroundTask([run = run_.get(), work = std::move(work)] { work(*run); },
                                 QThread::InheritPriority, this);
    connect(worker_, &BackgroundTask::finished, this, &TForm1::runFinished);
    worker_->start();
}

void TForm1::btn_CancelClick() {
    if (!run_) return;
    run_->control.cancel();
    run_->reading.cancel = true;
    btn_Cancel->setEnabled(false);
}

void TForm1::runFinished() {
    worker_->deleteLater();
    worker_ = nullptr;
    setBusy(false);
    if (run_->kind == RunKind::Open) {
        const std::unique_ptr<Run> run = std::move(run_);
        openFinished(*run);
        if (closeAfterRun_) close();
        return;
    }
    // A cancelled generator leaves the puzzle on hand as it was.
    const bool created = run_->kind == RunKind::CreatePuzzle && !run_->outcome.cancelled;
    if (run_->kind == RunKind::CreatePuzzle) {
        if (created) {
            puzzleSource_ = kCreatedPuzzle;
            fileOnHand_.clear();
            solvingOutcome_.clear();
        }
    } else {
        solvingOutcome_ = solvingOutcome(run_->outcome, session_.board.KV, fromLocalPath(session_.fileName));
    }
    showSession();
    if (created) restartBoardWindow();
    const FileError error = run_->outcome.fileError;
    run_.reset();
    showFileError(error);
    if (closeAfterRun_) close();
}

void TForm1::setBusy(bool busy) {
    if (busy) {
        for (QAction* action : MainMenu1->findChildren<QAction*>()) {
            if (!action->isEnabled()) continue;
            action->setEnabled(false);
            actionsDisabledByRun_.push_back(action);
        }
        centralWidget()->setEnabled(false);
        ProgressBar1->setRange(0, 0);
        ProgressBar1->show();
        btn_Cancel->setEnabled(true);
        btn_Cancel->show();
        progressTimer_->start();
    } else {
        progressTimer_->stop();
        ProgressBar1->hide();
        btn_Cancel->hide();
        centralWidget()->setEnabled(true);
        for (QAction* action : actionsDisabledByRun_) action->setEnabled(true);
        actionsDisabledByRun_.clear();
        btn_Autosolve->setFocus();
    }
}

// A list shows how many of its puzzles are done, a file being read how much of it is read; a
// single puzzle and the generator a busy bar.
void TForm1::showProgress() {
    if (!run_) return;
    if (run_->kind == RunKind::Open) {
        const long long total = run_->reading.bytesTotal;
        if (total <= 0) return;
        ProgressBar1->setRange(0, kProgressSteps);
        ProgressBar1->setValue(static_cast<int>(run_->reading.bytesRead * kProgressSteps / total));
        return;
    }
    const AutosolveControl& solving = run_->control.solving;
    const int total = solving.puzzlesTotal;
    if (total <= 1) return;
    ProgressBar1->setRange(0, total);
    ProgressBar1->setValue(solving.puzzlesDone);
}

}  // namespace rastrix::ui

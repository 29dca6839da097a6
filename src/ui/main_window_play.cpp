// The main window's "&Spielen" menu: the board window, the games saved in it, printing and PDF
// sheets, puzzles typed in and the statistics. The board window and the sheets read the session; nothing here changes it.

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

#include "app/puzzle_collection.hpp"
#include "sheet/puzzle_pages.hpp"
#include "sheet/sheet_boards.hpp"
#include "ui/main_window.hpp"
#include "ui/play/entry/puzzle_entry_window.hpp"
#include "ui/play/play_window.hpp"
#include "ui/settings/settings_dialog.hpp"
#include "ui/play/saves/save_folder.hpp"
#include "ui/play/statistics/game_statistics.hpp"
#include "ui/play/statistics/statistics_window.hpp"
#include "ui/screen_fit.hpp"
#include "ui/status_text.hpp"
#include "ui/user_prompts.hpp"

namespace rastrix::ui {

namespace {

// The puzzles a sheet covers; the lines the list loader adds for rejected puzzles are not the
// main window's business and stay out of its debug list.
std::vector<CollectedPuzzle> sheetPuzzles(const Session& session, const SheetChoice& choice) {
    if (choice.wholeList && session.lastOpened() == OpenedFile::PuzzleList) {
        DebugList ignored;
        return listPuzzles(session, choice.withSolutions, ignored);
    }
    return {puzzleOnHand(session, choice.withSolutions)};
}

// "Sudoku – Diagonale aus – 41 Felder offen – Zeit: 3:12 – 23.05.2025 14:31".
QString unfinishedGameText(const SavedGame& game) {
    int open = 0;
    for (const PlayCell& c : game.cells)
        if (c.value() < 0) ++open;
    return puzzleStatus(game.puzzle.board(),
                        statusLine({open == 1 ? QStringLiteral("1 Feld offen") : QStringLiteral("%1 Felder offen").arg(open),
                                    QStringLiteral("Zeit: %1").arg(playedTimeText(game.playedMs)),
                                    game.lastPlayed.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))}));
}

}  // namespace

void TForm1::buildPlayMenu() {
    MenuSpielen = MainMenu1->addMenu(QStringLiteral("&Spielen"));
    MenuSpielen->setObjectName(QStringLiteral("MenuSpielen"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = MenuSpielen->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    MenuSpielenBrett = item("MenuSpielenBrett", QStringLiteral("&Spielbrett"));
    MenuSpielenBrett->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    MenuSpielenWeiter = MenuSpielen->addMenu(QStringLiteral("&Weiterspielen"));
    MenuSpielenWeiter->setObjectName(QStringLiteral("MenuSpielenWeiter"));
    MenuSpielenWeiter->menuAction()->setObjectName(QStringLiteral("MenuSpielenWeiter"));
    MenuSpielenDrucken = item("MenuSpielenDrucken", QStringLiteral("&Drucken…"));
    MenuSpielenDrucken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuSpielenPdf = item("MenuSpielenPdf", QStringLiteral("Als &PDF speichern…"));
    MenuSpielen->addSeparator();
    MenuSpielenEingeben = item("MenuSpielenEingeben", QStringLiteral("Rätsel &eingeben…"));
    MenuSpielenStatistik = item("MenuSpielenStatistik", QStringLiteral("S&tatistik"));
    connect(MenuSpielenBrett, &QAction::triggered, this, &TForm1::MenuSpielenBrettClick);
    connect(MenuSpielenWeiter, &QMenu::aboutToShow, this, &TForm1::listUnfinishedGames);
    connect(MenuSpielenDrucken, &QAction::triggered, this, &TForm1::MenuSpielenDruckenClick);
    connect(MenuSpielenPdf, &QAction::triggered, this, &TForm1::MenuSpielenPdfClick);
    connect(MenuSpielenEingeben, &QAction::triggered, this, &TForm1::openPuzzleEntry);
    connect(MenuSpielenStatistik, &QAction::triggered, this, &TForm1::showStatistics);
}

void TForm1::restartBoardWindow() {
    if (playWindow_) playInBoardWindow(session_.board, true);
}

// "Rätsel #3 – top95.txt" for a puzzle of a list, the file's name for a single puzzle, else
// "Rätsel" (a created puzzle, or the board at start).
QString TForm1::puzzleOnHandName() const {
    if (fileOnHand_.isEmpty()) return QStringLiteral("Rätsel");
    const QString file = QFileInfo(fileOnHand_).fileName();
    if (session_.lastOpened() == OpenedFile::PuzzleList)
        return QStringLiteral("Rätsel #%1 – %2").arg(session_.puzzleNumber.value).arg(file);
    return file;
}

void TForm1::playInBoardWindow(const Board& board, bool onHand) {
    if (!playWindow_) {
        playWindow_ = new PlayWindow(this);
        connect(playWindow_, &PlayWindow::helpRequested, this, &TForm1::MenuHelpClick);
        connect(&playSettingsNotifier(), &PlaySettingsNotifier::changed, playWindow_, &PlayWindow::applySettings);
    }
    playWindow_->start(board);
    if (onHand) playWindow_->setPuzzleName(puzzleOnHandName());
    boardWindowPlaysOther_ = !onHand;
}

void TForm1::showBoardWindow() {
    playWindow_->show();
    fitOnScreen(playWindow_);
    playWindow_->raise();
    playWindow_->activateWindow();
}

// An open board window that plays the puzzle on hand goes on as it is; the board may have
// changed since by the technique passes, which the game does not follow.
void TForm1::MenuSpielenBrettClick() {
    if (!playWindow_ || boardWindowPlaysOther_) playInBoardWindow(session_.board, true);
    showBoardWindow();
}

// While a run is in the background the menu cannot open; its items stay as they are then,
// since the run holds on to the enabled ones.
void TForm1::listUnfinishedGames() {
    if (worker_) return;
    MenuSpielenWeiter->clear();
    const std::vector<SavedGame> games = SaveFolder().unfinished();
    if (games.empty()) {
        MenuSpielenWeiter->addAction(QStringLiteral("Keine unterbrochenen Spiele"))->setEnabled(false);
        return;
    }
    for (const SavedGame& game : games) {
        QAction* item = MenuSpielenWeiter->addAction(unfinishedGameText(game));
        connect(item, &QAction::triggered, this, [this, puzzle = game.puzzle] {
            playInBoardWindow(puzzle.board(), false);
            playWindow_->setPuzzleName(QStringLiteral("Gespeichertes Spiel"));
            showBoardWindow();
        });
    }
}

void TForm1::openPuzzleEntry() {
    if (!entryWindow_) {
        entryWindow_ = new PuzzleEntryWindow(this);
        connect(entryWindow_, &PuzzleEntryWindow::puzzleAccepted, this, &TForm1::playTypedInPuzzle);
    }
    entryWindow_->show();
    entryWindow_->raise();
    entryWindow_->activateWindow();
}

// A puzzle typed in plays in the board window like a game chosen under "&Weiterspielen": the
// main window's board stays as it is.
void TForm1::playTypedInPuzzle(const Board& givens) {
    playInBoardWindow(givens, false);
    playWindow_->setPuzzleName(QStringLiteral("Eigenes Rätsel"));
    showBoardWindow();
}

void TForm1::showStatistics() {
    GameStatistics statistics;
    const bool read = statistics.load();
    auto* window = new StatisticsWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showStatistics(statistics);
    if (!read)
        L_Status->setText(QStringLiteral("Statistik unlesbar, beiseitegelegt als %1").arg(statistics.setAsideAs()));
    window->show();
}

void TForm1::MenuSpielenDruckenClick() {
    const auto choice = askSheetChoice(this, session_.lastOpened() == OpenedFile::PuzzleList);
    if (!choice) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter(printer, this)) return;
    sheet::drawSheets(printer, sheet::sheetBoards(sheetPuzzles(session_, *choice), choice->withSolutions));
}

void TForm1::MenuSpielenPdfClick() {
    const auto choice = askSheetChoice(this, session_.lastOpened() == OpenedFile::PuzzleList);
    if (!choice) return;
    const std::optional<QString> path = fileChooser_.chooseFileToSavePdf(this, dialogFolder());
    rememberFolderOf(path);
    if (!path) return;
    std::string error;
    if (!sheet::writePdf(QFile::encodeName(*path).toStdString(),
                         sheet::sheetBoards(sheetPuzzles(session_, *choice), choice->withSolutions), error))
        showFileError(error);
}

}  // namespace rastrix::ui

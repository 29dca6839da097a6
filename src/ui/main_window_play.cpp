// The main window's "&Spielen" menu: the board window, printing and PDF sheets. The board window
// and the sheets read the session; nothing here changes it.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

#include "app/puzzle_collection.hpp"
#include "sheet/puzzle_pages.hpp"
#include "sheet/sheet_boards.hpp"
#include "ui/main_window.hpp"
#include "ui/play/play_window.hpp"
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
    MenuSpielenDrucken = item("MenuSpielenDrucken", QStringLiteral("&Drucken…"));
    MenuSpielenDrucken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuSpielenPdf = item("MenuSpielenPdf", QStringLiteral("Als &PDF speichern…"));
    connect(MenuSpielenBrett, &QAction::triggered, this, &TForm1::MenuSpielenBrettClick);
    connect(MenuSpielenDrucken, &QAction::triggered, this, &TForm1::MenuSpielenDruckenClick);
    connect(MenuSpielenPdf, &QAction::triggered, this, &TForm1::MenuSpielenPdfClick);
}

void TForm1::restartBoardWindow() {
    if (playWindow_) playWindow_->start(session_.board);
}

void TForm1::MenuSpielenBrettClick() {
    if (!playWindow_) {
        playWindow_ = new PlayWindow(this);
        playWindow_->start(session_.board);
    }
    playWindow_->show();
    playWindow_->raise();
    playWindow_->activateWindow();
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

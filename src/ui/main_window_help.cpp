// The main window's help for the player: the manual, the settings, the files last opened, and
// a window that fits its screen and grows with it.

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QTextBrowser>

#include "ui/help_window.hpp"
#include "ui/main_window.hpp"
#include "ui/recent_files.hpp"
#include "ui/screen_fit.hpp"
#include "ui/settings/settings_dialog.hpp"

namespace rastrix::ui {

// The manual window is made on first use and kept. As a child of this window it is deleted with
// it, so helpWindow_ needs no delete.
void TForm1::MenuHelpClick() {
    if (!helpWindow_) helpWindow_ = new HelpWindow(this);
    // Clearing only the minimised bit lets a maximised manual come back maximised.
    helpWindow_->setWindowState(helpWindow_->windowState() & ~Qt::WindowMinimized);
    helpWindow_->show();
    fitOnScreen(helpWindow_);
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void TForm1::MenuExtrasEinstellungenClick() { editPlaySettings(this); }

void TForm1::listRecentFiles() {
    // setBusy keeps plain pointers to the actions it disabled, and this menu's items are among
    // them. clear() deletes those items, so the list must stay as it is until the run has ended.
    if (worker_) return;
    MenuDateiZuletzt->clear();
    const QStringList files = recentFiles();
    if (files.isEmpty()) {
        MenuDateiZuletzt->addAction(QStringLiteral("Keine zuletzt geöffneten Dateien"))->setEnabled(false);
        return;
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        // The number goes in before the name, so a %1 inside a file name is not taken for a place
        // marker. The first file reads "&1 name".
        QAction* item = MenuDateiZuletzt->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        item->setData(path);
        item->setToolTip(path);
        item->setStatusTip(path);
        // The lambda copies path because files ends with this call.
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
}

void TForm1::openRecentFile(const QString& path) {
    rememberFolderOf(path);
    openFile(path);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layOutGrowingControls();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // exchange returns the old value and sets the flag, so the window is fitted at its first
    // showing and later keeps the place the user gave it.
    if (std::exchange(fittedOnScreen_, true)) return;
    fitOnScreen(this);
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) keepMemoTextReadable();
}

}  // namespace rastrix::ui

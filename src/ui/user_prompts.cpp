/*
 * Answers the main window's questions with Qt's modal dialogs. Each call blocks until the user has
 * closed the dialog, and the file choosers turn Qt's empty path into an empty optional.
 */
#include "ui/user_prompts.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace rastrix::ui {

namespace {

// "*.*" is offered as every file, also those without a dot in their name.
const QString kFilter = QStringLiteral("*.txt (*.txt);;*.* (*)");

// Qt's static file dialogs return an empty string on cancel.
std::optional<QString> chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace

QString dialogStartFolder(const QString& fileOnHand, const QString& lastFolderUsed) {
    // An empty fileOnHand is kept empty here, since QFileInfo would otherwise resolve it against
    // the working directory.
    const QString candidates[] = {fileOnHand.isEmpty() ? QString() : QFileInfo(fileOnHand).absolutePath(), lastFolderUsed};
    // The first candidate that still exists as a folder wins; a deleted one lets the next have its
    // turn.
    for (const QString& folder : candidates)
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return QDir::homePath();
}

std::optional<QString> DialogFileChooser::chooseFileToOpen(QWidget* parent, const QString& folder) {
    return chosen(QFileDialog::getOpenFileName(parent, QString(), folder, kFilter));
}

std::optional<QString> DialogFileChooser::chooseFileToSave(QWidget* parent, const QString& folder) {
    return chosen(QFileDialog::getSaveFileName(parent, QString(), folder, kFilter));
}

std::optional<QString> DialogFileChooser::chooseFileToSavePdf(QWidget* parent, const QString& folder) {
    // Replaces the base class's plain save question with a title and filter for PDF.
    return chosen(QFileDialog::getSaveFileName(parent, QStringLiteral("Als PDF speichern"), folder,
                                               QStringLiteral("PDF-Dateien (*.pdf);;Alle Dateien (*)")));
}

void MessageBoxErrorReporter::reportFileError(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QStringLiteral("Rastrix"), message);
}

}  // namespace rastrix::ui

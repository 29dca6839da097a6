#include "ui/user_prompts.hpp"

#include <QFileDialog>
#include <QMessageBox>

namespace rastrix::ui {

namespace {

// "*.*" is offered as every file, also those without a dot in their name.
const QString kFilter = QStringLiteral("*.txt (*.txt);;*.* (*)");

std::optional<QString> chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace

std::optional<QString> DialogFileChooser::chooseFileToOpen(QWidget* parent) {
    return chosen(QFileDialog::getOpenFileName(parent, QString(), QString(), kFilter));
}

std::optional<QString> DialogFileChooser::chooseFileToSave(QWidget* parent) {
    return chosen(QFileDialog::getSaveFileName(parent, QString(), QString(), kFilter));
}

std::optional<QString> DialogFileChooser::chooseFileToSavePdf(QWidget* parent) {
    return chosen(QFileDialog::getSaveFileName(parent, QStringLiteral("Als PDF speichern"), QString(),
                                               QStringLiteral("PDF-Dateien (*.pdf);;Alle Dateien (*)")));
}

void MessageBoxErrorReporter::reportFileError(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QStringLiteral("Rastrix"), message);
}

}  // namespace rastrix::ui

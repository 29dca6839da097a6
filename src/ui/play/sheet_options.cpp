/*
 * Asks for the contents of a sheet and for the printer settings, in two modal dialogs. Both
 * functions block until the user answers and report a cancel through their return value.
 */
#include "ui/play/sheet_options.hpp"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace rastrix::ui {

std::optional<SheetChoice> askSheetChoice(QWidget* parent, bool listOpen) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Rätselblatt"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* wholeList = new QCheckBox(QStringLiteral("Ganze Liste"), &dialog);
    // Without an open list the box is disabled and stays unchecked, so `wholeList` comes back
    // false.
    wholeList->setEnabled(listOpen);
    auto* solutions = new QCheckBox(QStringLiteral("Lösungen auf weiteren Seiten"), &dialog);
    layout->addWidget(wholeList);
    layout->addWidget(solutions);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return SheetChoice{wholeList->isChecked(), solutions->isChecked()};
}

bool askPrinter(QPrinter& printer, QWidget* parent) {
    // Set before the dialog is built, so that it starts from A4. The page size stays on the
    // printer even after a cancel.
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace rastrix::ui

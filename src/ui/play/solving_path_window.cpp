/*
 * Lists the steps of a solving path and its rating in a dialog. The constructor builds the empty
 * widgets and `showPath` replaces their contents, so one window can show several paths in turn.
 */
#include "ui/play/solving_path_window.hpp"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/puzzle_rating.hpp"

namespace rastrix::ui {

SolvingPathWindow::SolvingPathWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SolvingPathWindow"));
    setWindowTitle(QStringLiteral("Lösungsweg"));
    auto* layout = new QVBoxLayout(this);
    stepList = new QListWidget(this);
    stepList->setObjectName(QStringLiteral("stepList"));
    stepList->setWordWrap(true);
    ratingLabel = new QLabel(this);
    ratingLabel->setObjectName(QStringLiteral("ratingLabel"));
    layout->addWidget(stepList, 1);
    layout->addWidget(ratingLabel);
    resize(640, 480);
}

void SolvingPathWindow::showPath(const ladder::SolvingPath& path) {
    stepList->clear();
    for (std::size_t i = 0; i < path.steps.size(); ++i) stepList->addItem(QString::fromStdString(pathStepLine(static_cast<int>(i) + 1, path.steps[i])));
    // A path that ends unsolved gets one more row after its steps, so rows and steps then differ
    // by one. The rating is shown either way.
    if (!path.solved) stepList->addItem(QStringLiteral("Die Logik kommt nicht weiter."));
    ratingLabel->setText(QStringLiteral("Schwierigkeit: %1").arg(QString::fromStdString(ladder::ratingText(ladder::ratingOf(path)))));
}

}  // namespace rastrix::ui

#pragma once
// "Lösungsweg": the path of easiest steps from the puzzle's givens, one step a line (its
// number, technique and reason), and the rating it gives.

#include <QDialog>

#include "solver/ladder.hpp"

class QLabel;
class QListWidget;

namespace rastrix::ui {

class SolvingPathWindow : public QDialog {
    Q_OBJECT
public:
    explicit SolvingPathWindow(QWidget* parent = nullptr);

    void showPath(const ladder::SolvingPath& path);

    QListWidget* stepList;
    QLabel* ratingLabel;
};

}  // namespace rastrix::ui

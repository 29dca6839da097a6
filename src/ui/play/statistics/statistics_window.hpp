#pragma once
// "Statistik": the player's games per kind and grade in a table.

#include <QDialog>

class QTableWidget;

namespace rastrix::ui {

class GameStatistics;

class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatisticsWindow(QWidget* parent = nullptr);

    // Shows the rows of the statistics as they stand.
    void showStatistics(const GameStatistics& statistics);
    const QTableWidget* table() const { return table_; }

private:
    QTableWidget* table_;
};

}  // namespace rastrix::ui

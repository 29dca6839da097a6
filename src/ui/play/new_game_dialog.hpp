#pragma once
// "Neues Spiel": the kind, the diagonal rule and the level of a new puzzle; "Erstellen" looks for
// one in the background (NewGameRun), showing the attempts made, and "Abbrechen" stops the search
// or closes the dialog. The dialog is accepted with the puzzle found.

#include <QDialog>
#include <optional>

#include "board/board.hpp"
#include "generator/graded_generator.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace rastrix::ui {

class NewGameRun;

class NewGameDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewGameDialog(QWidget* parent = nullptr);

    // The request the controls describe (seeded from the clock).
    GradedRequest request() const;
    const std::optional<Board>& puzzle() const { return puzzle_; }
    // The last search ended at its time limit without a puzzle.
    bool notFound() const { return notFound_; }
    bool searching() const;
    // How long a search may take; kGradedSearchLimit unless a test shortens it.
    void setSearchLimit(std::chrono::milliseconds limit) { searchLimit_ = limit; }

    QComboBox* CB_Kind;
    QCheckBox* ChB_Diagonal;
    QComboBox* CB_Level;
    QLabel* progressLabel;
    QProgressBar* progressBar;
    QPushButton* btn_Create;
    QPushButton* btn_Cancel;

public slots:
    void create();
    // Stops a search that is going on, else closes the dialog.
    void cancelOrClose();

private:
    void showAttempts(int attempts);
    void searchEnded(const GradedResult& result);
    void setSearching(bool searching);

    NewGameRun* run_;
    std::optional<Board> puzzle_;
    bool notFound_ = false;
    std::chrono::milliseconds searchLimit_ = kGradedSearchLimit;
};

}  // namespace rastrix::ui

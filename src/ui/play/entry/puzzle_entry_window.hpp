#pragma once
// "Rätsel eingeben": an empty board of a kind to type a puzzle's givens into, e.g. one from a
// newspaper. "Fertig" counts the completions in the background (with a progress window and
// "Abbrechen": a sparse 25 x 25 board can take a while) and accepts the puzzle only when it has
// exactly one; the window then hands the givens on and closes.
//
// Keys: a value character of the kind enters the value, Entf, Rücktaste, Leertaste or "."
// clears the cell, the arrow keys move the selection.

#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "board/board.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressDialog;
class QPushButton;

namespace rastrix::ui {

class BackgroundTask;
class BoardView;

class PuzzleEntryWindow : public QWidget {
    Q_OBJECT
public:
    explicit PuzzleEntryWindow(QWidget* parent = nullptr);
    // Cancels a count under way and waits for it.
    ~PuzzleEntryWindow() override;

    // Begins with an empty board of the kind.
    void startEmpty(Kind kind, bool diagonal);

    Kind kind() const { return kind_; }
    bool diagonal() const { return diagonal_; }
    // Row by row; -1 for an open cell.
    const std::vector<int>& givens() const { return givens_; }
    std::optional<std::pair<int, int>> selected() const { return selected_; }
    QString statusText() const;
    bool counting() const { return countTask_ != nullptr; }
    // Waits (handling events) until a count under way has ended; for tests.
    bool waitForCount(int timeoutMs);

signals:
    // The givens have exactly one completion.
    void puzzleAccepted(const rastrix::Board& givens);

public slots:
    void selectCell(int x, int y);
    // "Fertig": counts the completions; accepts the puzzle with exactly one.
    void checkAndAccept();
    void cancelCount();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void chooseKind(int index);
    void switchDiagonalRule(bool on);
    void clearBoard();

private:
    void enter(int value);  // -1 clears
    void moveSelection(int dx, int dy);
    void showBoard();
    void setStatus(const QString& text);
    void countEnded(int completions, bool cancelled);
    Board givensBoard() const;
    bool clashes(int cell) const;

    Kind kind_ = Kind::Sudoku;
    bool diagonal_ = false;
    std::vector<int> givens_;
    std::optional<std::pair<int, int>> selected_;

    QComboBox* kindChoice_;
    QCheckBox* diagonalRule_;
    BoardView* board_;
    QPushButton* doneButton_;
    QPushButton* clearButton_;
    QLabel* status_;
    QProgressDialog* progress_ = nullptr;

    std::unique_ptr<BackgroundTask> countTask_;
    std::shared_ptr<std::atomic<bool>> cancel_;
};

}  // namespace rastrix::ui

#pragma once
// "Spielbrett": the puzzle on hand drawn as a board to solve by hand, on a copy of its own.
// Values are typed into the selected cell (or, with "Notizen", toggled as pencil marks);
// clashes show at once; "Prüfen", "Tipp" and "Feld aufdecken" use the solution that the engine
// finds in the background when the puzzle is shown, and the rating that comes with it.
// Messages go to the window's status line.

#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/board.hpp"
#include "sheet/board_picture.hpp"
#include "solver/completion_counter.hpp"
#include "solver/difficulty.hpp"
#include "ui/play/play_game.hpp"

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QThread;
class QTimer;

namespace rastrix::ui {

class BoardView;

class PlayWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlayWindow(QWidget* parent = nullptr);
    ~PlayWindow() override;

    // Starts afresh from the board's filled cells: entries, marks, history, clock and messages
    // go; the solution and the rating are looked for in the background.
    void start(const Board& board);

    const PlayGame& game() const { return game_; }
    std::optional<std::pair<int, int>> selected() const { return selected_; }
    void select(int x, int y);
    QString statusText() const;
    // Waits (handling events) until the background search has delivered; for tests and tools.
    bool waitForSolution(int timeoutMs);
    const std::optional<Rating>& rating() const { return rating_; }

    BoardView* board;
    QLabel* ratingLabel;
    QLabel* clockLabel;
    QPushButton* btn_Check;
    QPushButton* btn_Hint;
    QPushButton* btn_Reveal;
    QPushButton* btn_Undo;
    QPushButton* btn_Redo;
    QPushButton* btn_Reset;
    QCheckBox* ChB_Notes;
    QCheckBox* ChB_Candidates;
    QStatusBar* statusLine;
    QAction* undoAction;
    QAction* redoAction;

public slots:
    void check();
    void hint();
    void reveal();
    void undo();
    void redo();
    void reset();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void startSolutionSearch();
    void stopSolutionSearch();
    void solutionFound(unsigned generation, const std::vector<Grid>& completions);
    void changed();
    void refresh();
    void showMessage(const QString& text);
    void showClock();
    void typeValue(int value);
    void afterEntry();
    QString solutionMissingText() const;

    PlayGame game_;
    std::optional<std::pair<int, int>> selected_;
    std::optional<std::pair<int, int>> hintCell_;
    std::vector<std::pair<int, int>> markedWrong_;
    std::optional<Rating> rating_;
    bool solved_ = false;

    QTimer* clockTimer_;
    qint64 startedMs_ = 0;
    qint64 stoppedMs_ = -1;

    struct Search;
    std::unique_ptr<Search> search_;
    unsigned generation_ = 0;
};

// "Zeile 3, Spalte 5" for cell (4, 2).
QString cellName(int x, int y);

}  // namespace rastrix::ui

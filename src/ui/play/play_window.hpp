#pragma once
// "Spielbrett": the puzzle on hand drawn as a board to solve by hand, on a copy of its own.
// Values are typed into the selected cell (or, with "Notizen", toggled as pencil marks);
// clashes show at once; "Prüfen", "Tipp" and "Feld aufdecken" use the solution that the engine
// finds in the background when the puzzle is shown, and the rating that comes with it.
// Messages go to the window's status line.
//
// Every game is saved as it is played: after each change, each hint and each stop of the clock
// the window writes the puzzle's save (see SaveFolder), and showing a puzzle that has one
// continues it; "Neu beginnen" deletes it and starts over. A solved game's save stays, with its
// time and hints, for statistics. The clock runs while the window is shown and not minimised,
// the game is not paused ("Pause") and the puzzle is not solved; "Zurücksetzen" starts it from
// zero again.

#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/board.hpp"
#include "sheet/board_picture.hpp"
#include "solver/completion_counter.hpp"
#include "solver/ladder.hpp"
#include "ui/play/hint_steps.hpp"
#include "ui/play/play_clock.hpp"
#include "ui/play/play_game.hpp"
#include "ui/play/saves/save_folder.hpp"
#include "ui/settings/play_settings.hpp"

class QAction;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QThread;
class QTimer;

namespace rastrix::ui {

class BoardView;
class NewGameDialog;
class SolvingPathWindow;
class ValuePalette;

class PlayWindow : public QWidget {
    Q_OBJECT
public:
    // saves: where games are kept; the clock reads time.
    explicit PlayWindow(QWidget* parent = nullptr, SaveFolder saves = SaveFolder(),
                        PlayClock::TimeSource time = PlayClock::monotonicMs);
    // Saves the game, with the clock as it stands.
    ~PlayWindow() override;

    // Plays the puzzle of the board's filled cells: continues its save when it has one, else
    // starts afresh; the game shown before is saved first. The solution and the rating are
    // looked for in the background.
    void start(const Board& board);
    // The puzzle played; nothing before the first start.
    const std::optional<PuzzleKey>& puzzle() const { return puzzle_; }
    // The window's title names the puzzle ("Rätsel #3 – top95.txt", "Eigenes Rätsel"); the
    // caller names it after start(), which names it "Rätsel".
    void setPuzzleName(const QString& name);
    // Asks where "Rätsel speichern…" writes the puzzle; nothing when cancelled. Tests answer here.
    std::function<std::optional<QString>(QWidget* parent)> askPuzzleFile;

    const PlayGame& game() const { return game_; }
    qint64 playedMs() const { return clock_.playedMs(); }
    bool clockRunning() const { return clock_.running(); }
    int hintsUsed() const { return hintsUsed_; }
    bool paused() const { return paused_; }
    std::optional<std::pair<int, int>> selected() const { return selected_; }
    void select(int x, int y);
    QString statusText() const;
    // Waits (handling events) until the background search has delivered; for tests and tools.
    bool waitForSolution(int timeoutMs);
    // The rating and the path of easiest steps from the givens, known with the solution.
    const std::optional<ladder::LadderRating>& rating() const { return rating_; }
    const HintSteps& hintSteps() const { return hintSteps_; }
    NewGameDialog* newGameDialog() const { return newGameDialog_; }
    SolvingPathWindow* solvingPathWindow() const { return pathWindow_; }

    BoardView* board;
    QLabel* ratingLabel;
    QLabel* clockLabel;
    QPushButton* btn_Pause;
    QLabel* pauseLabel;
    QPushButton* btn_Check;
    QPushButton* btn_Hint;
    QPushButton* btn_Reveal;
    QPushButton* btn_Apply;
    QPushButton* btn_SolvingPath;
    QPushButton* btn_NewGame;
    QPushButton* btn_Undo;
    QPushButton* btn_Redo;
    QPushButton* btn_Reset;
    QPushButton* btn_StartOver;
    QCheckBox* ChB_Notes;
    QCheckBox* ChB_Candidates;
    // "Einstellungen…": the player's settings (settings/settings_dialog.hpp).
    QPushButton* btn_Settings;
    QPushButton* btn_AllMarks;
    QPushButton* btn_SavePuzzle;
    ValuePalette* valuePalette;
    QStatusBar* statusLine;
    QAction* undoAction;
    QAction* redoAction;
    QAction* pauseAction;
    // F1: asks for the manual.
    QAction* helpAction;

    const PlaySettings& settings() const { return settings_; }

signals:
    void helpRequested();

public slots:
    // Takes up changed settings (highlighting, marks); the window reads them once at its start.
    void applySettings(const PlaySettings& settings);
    void toggleMarkMode();
    // "Alle Notizen": every open cell's values that its peers leave, as marks; one step.
    void markAllCandidates();
    void check();
    void hint();
    void reveal();
    // Carries out the step the hint has told: its placement, or its eliminations on the marks.
    void applyHint();
    void showSolvingPath();
    // Asks for a new puzzle of a chosen kind, rule and level, and plays it once found.
    void newGame();
    // "Rätsel speichern…": the givens as a puzzle file, as the main window saves a puzzle.
    void savePuzzle();
    void undo();
    void redo();
    void reset();
    void startOver();
    void togglePause();

protected:
    // Alt with a value key is a mark before it is any shortcut (a button's Alt mnemonic).
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    // Takes up the puzzle's save, if it has one that fits; says so in the status line, and
    // why a save that did not fit was set aside.
    void continueSavedGame();
    void saveGame();
    // Runs the clock when the window is shown, not minimised or paused and the game not solved.
    void updateClock();
    void noteHintUsed();
    QString solvedText() const;
    void startSolutionSearch();
    void stopSolutionSearch();
    void solutionFound(unsigned generation, const std::vector<Grid>& completions, const ladder::SolvingPath& path);
    void newGameEnded(int result);
    void changed();
    void refresh();
    void showMessage(const QString& text);
    void showClock();
    void typeValue(int value);
    // A value entered in the selected cell (as the palette does it, whatever the mark mode).
    void placeValue(int value);
    void toggleMarkOfSelected(int value);
    void offerCellValues(int x, int y, const QPoint& globalPos);
    void bindShortcuts();
    void addTooltips();
    void orderTabStops();
    // Enters the value at (x, y), taking it from the peers' marks when the settings ask.
    bool enterAt(int x, int y, int value);
    // Sizes the window for the kind and puts the controls beside the board on 25 x 25.
    void arrangeFor(Kind kind);
    QString solutionMissingText() const;
    // Records in the statistics once the puzzle's grade is known: at once when it is.
    void recordWithGrade(std::function<void(ladder::Grade grade)> record);
    void recordGameStarted();
    void recordGameSolved();

    PlayGame game_;
    std::optional<PuzzleKey> puzzle_;
    std::optional<std::pair<int, int>> selected_;
    std::vector<std::pair<int, int>> markedWrong_;
    std::optional<ladder::LadderRating> rating_;
    std::optional<ladder::SolvingPath> path_;
    HintSteps hintSteps_;
    NewGameDialog* newGameDialog_ = nullptr;
    SolvingPathWindow* pathWindow_ = nullptr;

    SaveFolder saves_;
    // Whether the puzzle's save holds this game: it is written from the first change or hint on.
    bool saved_ = false;
    int hintsUsed_ = 0;
    bool revealed_ = false;  // "Feld aufdecken" was used in this game
    std::vector<FinishedGame> solutions_;
    // Statistics that wait for the rating, which the background search brings.
    std::vector<std::function<void(ladder::Grade grade)>> awaitingGrade_;

    PlayClock clock_;
    QTimer* clockTimer_;
    // Shown, as the last show or hide event told; a minimised window may be hidden this way.
    bool shown_ = false;
    bool paused_ = false;
    QStackedWidget* boardOrPause_;
    QBoxLayout* boardAndSide_ = nullptr;  // the board, and beside it the palette
    QBoxLayout* side_ = nullptr;
    QWidget* controls_ = nullptr;  // the rows of buttons, below the board or beside it
    QBoxLayout* outer_ = nullptr;
    std::optional<Kind> arrangedFor_ = Kind::Sudoku;  // as the controls are built
    PlaySettings settings_;

    struct Search;
    std::unique_ptr<Search> search_;
    unsigned generation_ = 0;
};

// "Zeile 3, Spalte 5" for cell (4, 2).
QString cellName(int x, int y);

}  // namespace rastrix::ui

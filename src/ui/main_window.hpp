#pragma once
// The main window. Its controls carry the names of the program's layout; each handler hands the
// command to the session and then shows what the session holds. Automatic solving runs on a
// worker thread while every other control and menu item is disabled; a status bar below the
// controls shows its progress and a button to cancel it. Creating a puzzle runs the same way,
// its debug lines shown as the generator adds them, and so does reading a file that "&Laden"
// opens: a cancelled read leaves everything as a cancelled open dialog does. The status bar names the puzzle on hand
// (kind, diagonal rule, the file it came from, or the file and why it or its puzzle was refused),
// how the last solving run ended, and the file that "&Speichern unter" wrote. The file dialogs
// start in the folder of the file on hand, else in the one last used.

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.hpp"
#include "ui/play/sheet_options.hpp"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace rastrix::ui {

class BackgroundTask;

class ErrorReporter;
class FileChooser;
class HelpWindow;
class TForm2;
class PlayWindow;
class PuzzleEntryWindow;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window starts the session: an empty 9 x 9 board and empty lists.
    TForm1(FileChooser& fileChooser, ErrorReporter& errorReporter, QWidget* parent = nullptr);
    ~TForm1() override;

    // Opens path at the program's start as "&Laden" opens a chosen file, keeping its absolute
    // path; a file that cannot be read shows the error box.
    void openAtStart(const QString& path);

    // The window that "&Über" shows.
    void setAboutWindow(TForm2* about) { about_ = about; }

    const Session& session() const { return session_; }
    // True while automatic solving, the generator or the reading of a file runs in the
    // background.
    bool isBusy() const { return worker_ != nullptr; }

    // The next puzzle the "&Extras" menu creates repeats the generator's run for this seed;
    // later ones are seeded from the clock again.
    void setNextGeneratorSeed(std::uint64_t seed) { nextGeneratorSeed_ = seed; }

    QPlainTextEdit* Memo1;
    QFrame* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label3;
    QSpinBox* SpEd_PuzzleNr;
    QLabel* Label4;
    QLabel* L_CntPuzzles;
    QLabel* Label1;
    QPushButton* btn_Block;
    QPushButton* btn_RowCol;
    QPushButton* btn_Twin;
    QPushButton* btn_ShowArray;
    QFrame* Panel2;
    QPushButton* btn_Autosolve;
    QRadioButton* RB_logic;
    QRadioButton* RB_backtrack;
    QCheckBox* ChB_SolveList;
    QCheckBox* ChB_autoSave;
    QGroupBox* GroupBox2;
    QPushButton* btn_ShowCand;
    QPushButton* btn_clrDebuglist;
    QCheckBox* ChB_SaveProtection;
    QListWidget* ListBox1;

    QMenuBar* MainMenu1;
    QMenu* MenuItem1;
    QAction* MenuDateiLaden;
    QAction* MenuDateiSpeichern;
    // "Zuletzt geöffnet": the files last opened, filled when it opens.
    QMenu* MenuDateiZuletzt;
    QAction* MenuItem4;
    QAction* MenuDateiBeenden;
    QMenu* MenuItem3;
    QAction* MenuExtrasNewSudoku;
    QAction* MenuExtrasNewTetradoku;
    QAction* MenuExtrasNewPentadoku;
    QAction* MenuExtrasEinstellungen;
    QMenu* MenuSpielen;
    QAction* MenuSpielenBrett;
    QMenu* MenuSpielenWeiter;
    QAction* MenuSpielenDrucken;
    QAction* MenuSpielenPdf;
    QAction* MenuSpielenEingeben;
    QAction* MenuSpielenStatistik;
    QMenu* MenuItem2;
    QAction* MenuHelp;
    QAction* MenuAbout;

    // The manual that "&Hilfe" shows: created when first asked for; nullptr before.
    HelpWindow* helpWindow() const { return helpWindow_; }

    QLabel* L_Status;
    // "&Spielbrett": created when first opened; nullptr before. It plays the puzzle on hand, or
    // the game chosen under "&Weiterspielen" until the puzzle on hand changes or "&Spielbrett"
    // is chosen again; the main window's board stays as it is either way.
    PlayWindow* playWindow() const { return playWindow_; }
    // "Rätsel &eingeben…": created when first opened; nullptr before.
    PuzzleEntryWindow* puzzleEntryWindow() const { return entryWindow_; }
    // Asks what a print or PDF covers; tests answer in place of the dialog.
    std::function<std::optional<SheetChoice>(QWidget* parent, bool listOpen)> askSheetChoice = ui::askSheetChoice;
    // Sets up the printer in the toolkit's print dialog; false when cancelled. Tests answer here.
    std::function<bool(QPrinter& printer, QWidget* parent)> askPrinter = ui::askPrinter;

    QProgressBar* ProgressBar1;
    QPushButton* btn_Cancel;

public slots:
    void SpEd_PuzzleNrChange();
    void btn_BlockClick();
    void btn_RowColClick();
    void btn_TwinClick();
    void btn_ShowArrayClick();
    void btn_AutosolveClick();
    void btn_ShowCandClick();
    void btn_clrDebuglistClick();
    void ChB_SaveProtectionChange();
    void MenuDateiLadenClick();
    void MenuDateiSpeichernClick();
    void MenuDateiBeendenClick();
    void MenuExtrasNewSudokuClick();
    void MenuExtrasNewTetradokuClick();
    void MenuExtrasNewPentadokuClick();
    void MenuAboutClick();
    void MenuHelpClick();
    void MenuExtrasEinstellungenClick();
    // Fills "Zuletzt geöffnet" with the files last opened, the most recent first.
    void listRecentFiles();
    // Opens path as "&Laden" opens a chosen file.
    void openRecentFile(const QString& path);
    void btn_CancelClick();
    void MenuSpielenBrettClick();
    // Fills "&Weiterspielen" with the unfinished games, the last played first.
    void listUnfinishedGames();
    void MenuSpielenDruckenClick();
    void MenuSpielenPdfClick();
    void openPuzzleEntry();
    void playTypedInPuzzle(const rastrix::Board& givens);
    void showStatistics();

protected:
    // FormClose. While a run is in the background it is cancelled first, and the window closes
    // when the run has ended.
    void closeEvent(QCloseEvent* event) override;
    // Growing, the window gives its new room to the board text and the lists.
    void resizeEvent(QResizeEvent* event) override;
    // Shown, the window lies wholly on its screen.
    void showEvent(QShowEvent* event) override;
    // A new palette (the colour scheme) keeps the disabled board text readable.
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void buildPlayMenu();
    // Loading, choosing or creating a puzzle: the board window plays the new puzzle on hand.
    void restartBoardWindow();
    // The board window, created when needed, plays board's puzzle; onHand: the puzzle on hand.
    void playInBoardWindow(const Board& board, bool onHand);
    // The name the board window's title gives the puzzle on hand.
    QString puzzleOnHandName() const;
    void showBoardWindow();
    void buildStatusBar();
    void setTabOrderOfControls();
    // The window as large as the menu bar, the client area of 843 x 529 and the status bar; it
    // can grow but not shrink below that.
    void sizeToClientArea();
    // Memo1, Panel1 and ListBox1 take the client area's room beyond 843 x 529; the rest stays.
    void layOutGrowingControls();
    // Disabled, the memo draws its text in the palette's colour of enabled text.
    void keepMemoTextReadable();
    void connectHandlers();

    void readOptions();
    void showSession();
    void showStatus();
    // What "&Laden" does with the chosen path, or nothing for a cancelled dialog.
    void openFile(const std::optional<QString>& chosen);
    // After the session took a puzzle from its file, by opening it or by its number: the status
    // names the file, and what the debug list reported if the file or the puzzle was refused.
    void showPuzzleTakenFromFile();
    // Where the next file dialog starts, and a path a dialog returned.
    QString dialogFolder() const;
    void rememberFolderOf(const std::optional<QString>& chosen);
    void appendToDebugList(const QStringList& added);
    void showFileError(const FileError& error);

    struct Run;
    enum class RunKind { Solve, CreatePuzzle, Open };
    // Runs work on the worker thread with every control but "Abbrechen" disabled; afterwards
    // the window shows the session and, in the status bar, the new puzzle or the run's outcome.
    void startRun(RunKind kind, std::function<void(Run&)> work);
    void runFinished();
    void setBusy(bool busy);
    void showProgress();

    void generatePuzzle(Kind kind);
    // After the file's lines were read in the background: open them, or show why not.
    void openFinished(Run& run);
    // On the worker thread: posts the debug lines added since the last call to the window.
    void handDebugLinesToWindow(Run& run);

    Session session_;
    FileChooser& fileChooser_;
    ErrorReporter& errorReporter_;
    TForm2* about_ = nullptr;

    // Where the puzzle on hand came from, and the outcome of the solving run since it came.
    QString puzzleSource_;
    QString solvingOutcome_;
    // A note behind the status until the next command: a cancelled read, a saved file.
    QString statusNote_;
    // The file the puzzle on hand came from (none at the start, for a created puzzle and after a
    // file was not recognised), and the folder of the file last chosen in a dialog.
    QString fileOnHand_;
    QString lastFolderUsed_;

    std::vector<std::string> shownMemo_;
    std::size_t shownDebugLines_ = 0;

    std::unique_ptr<Run> run_;
    BackgroundTask* worker_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    std::vector<QAction*> actionsDisabledByRun_;
    bool closeAfterRun_ = false;
    std::optional<std::uint64_t> nextGeneratorSeed_;
    PlayWindow* playWindow_ = nullptr;
    // The board window plays a game chosen under "&Weiterspielen", not the puzzle on hand.
    bool boardWindowPlaysOther_ = false;
    PuzzleEntryWindow* entryWindow_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;
    bool fittedOnScreen_ = false;
};

}  // namespace rastrix::ui

#pragma once
// The main window. Its controls carry the names of the program's layout; each handler hands the
// command to the session and then shows what the session holds. Automatic solving runs on a
// worker thread while every other control and menu item is disabled; a status bar below the
// controls shows its progress and a button to cancel it.

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "files/session.hpp"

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
class QPushButton;
class QRadioButton;
class QSpinBox;
class QThread;
class QTimer;

namespace rastrix::ui {

class ErrorReporter;
class FileChooser;
class TForm2;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window starts the session: an empty 9 x 9 board and empty lists.
    TForm1(FileChooser& fileChooser, ErrorReporter& errorReporter, QWidget* parent = nullptr);
    ~TForm1() override;

    // The window that "&Über" shows.
    void setAboutWindow(TForm2* about) { about_ = about; }

    const Session& session() const { return session_; }
    // True while automatic solving runs in the background.
    bool isBusy() const { return worker_ != nullptr; }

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
    QAction* MenuItem4;
    QAction* MenuDateiBeenden;
    QMenu* MenuItem3;
    QAction* MenuExtrasNewSudoku;
    QAction* MenuExtrasNewTetradoku;
    QAction* MenuExtrasNewPentadoku;
    QMenu* MenuItem2;
    QAction* MenuHelp;
    QAction* MenuAbout;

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
    void btn_CancelClick();

protected:
    // FormClose. While a run is in the background it is cancelled first, and the window closes
    // when the run has ended.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void buildStatusBar();
    void setTabOrderOfControls();
    // The window as large as the menu bar, the client area of 843 x 529 and the status bar.
    void sizeToClientArea();
    void connectHandlers();

    void readOptions();
    void showSession();
    void showFileError(const FileError& error);

    void setBusy(bool busy);
    void showProgress();
    void autosolveFinished();

    Session session_;
    FileChooser& fileChooser_;
    ErrorReporter& errorReporter_;
    TForm2* about_ = nullptr;

    std::vector<std::string> shownMemo_;
    std::size_t shownDebugLines_ = 0;

    struct Run;
    std::unique_ptr<Run> run_;
    QThread* worker_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    std::vector<QAction*> actionsDisabledByRun_;
    bool closeAfterRun_ = false;
};

}  // namespace rastrix::ui

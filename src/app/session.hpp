#pragma once
// The program's state beside the board, and the logic of the main window's commands. The
// window forwards its events here and shows what the session holds; the command-line tool
// drives the same object.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "board/debug_list.hpp"
#include "files/puzzle_format.hpp"
#include "files/puzzle_index.hpp"
#include "files/text_file.hpp"
#include "files/text_lines.hpp"
#include "app/autosolve_control.hpp"

namespace rastrix {

// The text of a file error that the window shows in its error box, or nothing on success.
using FileError = std::optional<std::string>;

// How a run of the automatic solving command ended.
struct AutosolveOutcome {
    FileError fileError;     // the solution file could not be written
    bool cancelled = false;  // stopped on request: no time line, no solution file
    int unsolved = 0;        // puzzles not solved to a grid that keeps their givens and every rule
    int puzzles = 0;         // puzzles the run took: 1 for the board on hand, the list's count in list mode
    bool solutionFileWritten = false;  // list mode: SolvedList went to Filename + ".lsg"
    bool partlyRead = false;  // the board on hand holds only the rows read before a row too long
};

enum class OpenedFile { None, SinglePuzzle, PuzzleList, Unrecognised };

// The puzzle number field: a whole number kept within 1 .. max.
struct PuzzleNumberField {
    int value = 1;
    int max = 1;

    // A range below 1 becomes 1 .. 1; the value moves into the range.
    void setMax(int newMax);
    void setValue(int newValue);
};

class Session {
public:
    Board board;
    // The lines of the file opened last, and the copy of the list opened last into which
    // solutions are written; the two share the text until a solution is stored.
    TextLines PuzzleList;
    TextLines SolvedList;
    std::string Filename;
    DebugList ListBox1;
    std::vector<std::string> Memo1;  // the board view as last drawn
    PuzzleNumberField SpEd_PuzzleNr;
    std::string L_CntPuzzles = "1";

    bool RB_logic = true;
    bool RB_backtrack = false;
    bool ChB_SolveList = false;
    bool ChB_autoSave = false;
    bool ChB_SaveProtection = false;

    // How the puzzle on hand came off its file. Rejected (a line of the wrong length, or a given
    // that its row, column or block already holds): none of its givens is on the board, and it
    // is neither solved nor searched. RowTooLong: the reading stopped at a row with too many
    // columns, so the board holds only the rows before it. In both cases no board counts as the
    // file's puzzle solved.
    PuzzleRead puzzleRead = PuzzleRead::Read;
    bool puzzleRejected() const { return puzzleRead == PuzzleRead::Rejected; }
    bool puzzleReadWhole() const { return puzzleRead == PuzzleRead::Read; }

    // The user's number settings: the thousands separator of the time line ("" for none).
    std::string thousandsSeparator;
    // Worker threads that solve a list.
    unsigned solveJobs = defaultSolveJobs();
    // List mode writes SolvedList to Filename + ".lsg"; off when the caller hands the
    // solution list on itself (a list read from standard input).
    bool writesSolutionFile = true;

    // The program's start: an empty 9 x 9 board, empty lists, the empty view.
    Session();

    // "&Laden": nothing chosen (cancelled) or the chosen path. A file that cannot be read
    // changes nothing and returns its error; otherwise the view is redrawn.
    FileError MenuDateiLadenClick(const std::optional<std::string>& chosen);
    // The reading part of "&Laden", for openLines: a file that is not recognised within its
    // first kRecognitionBytes (isRecognisedHead) is read no further, and lines gets the lines
    // within them. Touches no state of a session, so any thread may call it; false on
    // failure, with error as readLines sets it.
    static bool readFileToOpen(const std::string& path, TextLines& lines, std::string& error,
                               ReadControl* control = nullptr);
    // What "&Laden" does once the file's lines are read; also for lines from another source
    // (standard input), with name standing for the file's name. A first line that names a kind
    // or begins a list decides as it says; any other file may be a list of bare lines or a grid
    // (files/foreign_forms.hpp), taken as a list or as a single puzzle.
    void openLines(TextLines lines, const std::string& name);

    // Applies the headers in front of puzzle PNr, resets the board for its kind and places its
    // givens. Returns the index of its line in PuzzleList, or -1 when the list has no puzzle PNr.
    int LoadPuzzleFromList(int PNr);

    // "AutoSolver": solves the board on hand, or with "komplette Liste" every puzzle of the
    // list and writes the solution file, and reports the computing time. forceSingle: the
    // generator's call, always the board on hand. control, if given, can stop the run from
    // another thread and shows its progress.
    AutosolveOutcome btn_AutosolveClick(AutosolveControl* control = nullptr, bool forceSingle = false);
    // The generator's 25 x 25 template attempt: the command on the board on hand, time line and
    // view included, with the search replaced by CompleteWithAnyCompletion (solver/any_completion.hpp).
    AutosolveOutcome solveWithAnyCompletion(AutosolveControl* control);

    // The user changed the puzzle number field.
    void SpEd_PuzzleNrChange();

    void btn_ShowArrayClick();
    void btn_ShowCandClick();
    void btn_RowColClick();
    void btn_TwinClick();
    void btn_BlockClick();
    void btn_clrDebuglistClick();

    // "&Speichern unter": the kind line and the view lines as last drawn, CR LF line ends; with
    // the diagonal rule on, a list of the one puzzle shown, which keeps the rule.
    FileError MenuDateiSpeichernClick(const std::optional<std::string>& chosen) const;
    // The lines that "&Speichern unter" writes.
    std::vector<std::string> savedPuzzleText() const;

    OpenedFile lastOpened() const { return lastOpened_; }
    // Why the file opened last, or the puzzle taken from it last, was not taken as it stands,
    // in the words of the debug line that said so ("Typ nicht erkannt, Rätsel nicht angelegt",
    // "Fehler in Datei", "Falsche Vorgaben für Rätsel #3"); empty when it was.
    const std::string& loadRefusal() const { return loadRefusal_; }
    const PuzzleIndex& puzzleIndex() const { return index_; }

    static unsigned defaultSolveJobs();

private:
    void showPuzzleCount(int count);
    // Resets the board for the kind and takes the single puzzle that read places on it.
    void openSinglePuzzle(Kind kind, const std::function<PuzzleRead()>& read);
    AutosolveOutcome solveBoardOnHand(AutosolveControl* control, bool anyCompletion = false);
    AutosolveOutcome solveWholeList(AutosolveControl* control);

    OpenedFile lastOpened_ = OpenedFile::None;
    std::string loadRefusal_;
    PuzzleIndex index_;
};

}  // namespace rastrix

#pragma once
// The program's state beside the board, and its commands: open a file, choose a puzzle of a
// list, apply a technique pass, draw the board text, list the candidates, solve, save. The
// window maps its controls onto these commands and shows what the session holds; the
// command-line tool and the generator call the same commands.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "board/debug_list.hpp"
#include "files/list_puzzle.hpp"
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
    bool solutionFileWritten = false;  // list mode: solutionLines went to fileName + ".lsg"
    bool partlyRead = false;  // the board on hand holds only the rows read before a row too long
};

enum class OpenedFile { None, SinglePuzzle, PuzzleList, Unrecognised };

// The number of the puzzle on hand: a whole number kept within 1 .. max.
struct PuzzleNumber {
    int value = 1;
    int max = 1;

    // A range below 1 becomes 1 .. 1; the value moves into the range.
    void setMax(int newMax);
    void setValue(int newValue);
};

// How the automatic solving command completes a board: the logical solving loop alone, or the
// loop followed by the search where the loop leaves empty cells.
enum class SolveMethod { Logic, Search };

struct SolveOptions {
    SolveMethod method = SolveMethod::Logic;
    bool wholeList = false;  // every puzzle of the opened list, else the board on hand
    bool autoSave = false;   // list mode: each puzzle's solution line goes into solutionLines
};

// One of the technique passes a user applies step by step.
enum class LogicPass { Block, RowsColumns, Twins };

class Session {
public:
    Board board;
    // The lines of the file opened last, and the copy of the list opened last into which
    // solutions are written; the two share the text until a solution is stored.
    TextLines fileLines;
    TextLines solutionLines;
    std::string fileName;
    DebugList debugLines;
    std::vector<std::string> boardText;  // the board view as last drawn
    PuzzleNumber puzzleNumber;
    int puzzleCount = 1;  // the puzzles of the file opened last
    SolveOptions solveOptions;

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
    // List mode writes solutionLines to fileName + ".lsg"; off when the caller hands the
    // solution list on itself (a list read from standard input).
    bool writesSolutionFile = true;

    // The program's start: an empty 9 x 9 board, empty lists, the empty view.
    Session();

    // Opens the file at path. A file that cannot be read changes nothing and returns its error;
    // otherwise the board text is drawn anew.
    FileError openFile(const std::string& path);
    // The reading part of openFile, for openLines: a file that is not recognised within its
    // first tuning::kRecognitionBytes (isRecognisedHead) is read no further, and lines gets the
    // lines within them. Touches no state of a session, so any thread may call it; false on
    // failure, with error as readLines sets it.
    static bool readFileToOpen(const std::string& path, TextLines& lines, std::string& error,
                               ReadControl* control = nullptr);
    // What openFile does once the file's lines are read; also for lines from another source
    // (standard input), with name standing for the file's name. A first line that names a kind
    // or begins a list decides as it says; any other file may be a list of bare lines or a grid
    // (files/foreign_forms.hpp), taken as a list or as a single puzzle.
    void openLines(TextLines lines, const std::string& name);

    // Chooses puzzle number (moved into 1 .. the puzzle count) of the list opened last: its
    // puzzle goes on the board as takeListPuzzle lays it, and the board text is drawn anew.
    ListPuzzleLoad choosePuzzle(int number);
    // Applies the headers in front of the puzzle with this number, resets the board for its kind
    // and places its givens, as the list loader does (files/list_puzzle.hpp); the puzzle number
    // follows a puzzle that was placed.
    ListPuzzleLoad takeListPuzzle(int number);

    // "AutoSolver" as solveOptions say: the board on hand, or every puzzle of the list and the
    // solution file, and the computing time. control, if given, can stop the run from another
    // thread and shows its progress.
    AutosolveOutcome solve(AutosolveControl* control = nullptr);
    // The automatic solving command on the board on hand with the given method, whatever
    // solveOptions say.
    AutosolveOutcome solveBoardOnHand(SolveMethod method, AutosolveControl* control = nullptr);
    // The generator's 25 x 25 template attempt: solveBoardOnHand with the search, time line and
    // board text included, the search replaced by CompleteWithAnyCompletion (solver/any_completion.hpp).
    AutosolveOutcome solveWithAnyCompletion(AutosolveControl* control);

    // A technique pass on the board; the board text stays as it was drawn.
    void applyPass(LogicPass pass);
    // Draws the board text anew from the board.
    const std::vector<std::string>& drawBoardText();
    // Appends the candidates of every empty cell to the debug lines and draws the board text.
    void listCandidates();
    void clearDebugLines();

    // Writes the kind line and the board text as last drawn, CR LF line ends; with the diagonal
    // rule on, a list of the one puzzle shown, which keeps the rule.
    FileError save(const std::string& path) const;
    // The lines that save writes.
    std::vector<std::string> savedPuzzleText() const;

    OpenedFile lastOpened() const { return lastOpened_; }
    // Why the file opened last, or the puzzle taken from it last, was not taken as it stands,
    // in the words of the debug line that said so ("Typ nicht erkannt, Rätsel nicht angelegt",
    // "Fehler in Datei", "Falsche Vorgaben für Rätsel #3"); empty when it was.
    const std::string& loadRefusal() const { return loadRefusal_; }
    const PuzzleIndex& puzzleIndex() const { return index_; }

    static unsigned defaultSolveJobs();

private:
    void setPuzzleCount(int count);
    // Resets the board for the kind and takes the single puzzle that read places on it.
    void openSinglePuzzle(Kind kind, const std::function<PuzzleRead()>& read);
    AutosolveOutcome solveOnHand(SolveMethod method, AutosolveControl* control, bool anyCompletion);
    AutosolveOutcome solveWholeList(AutosolveControl* control);

    OpenedFile lastOpened_ = OpenedFile::None;
    std::string loadRefusal_;
    PuzzleIndex index_;
};

}  // namespace rastrix

// The automatic solving command of the session: the board on hand, or a whole list.

#include <algorithm>
#include <thread>

#include "board/grid_check.hpp"
#include "app/session.hpp"
#include "files/text_file.hpp"
#include "solver/any_completion.hpp"
#include "solver/backtrack.hpp"
#include "app/list_solver.hpp"
#include "solver/logic_loop.hpp"
#include "solver/spare_workers.hpp"
#include "app/number_text.hpp"
#include "app/stopwatch.hpp"

namespace rastrix {

namespace {

// Shared by both solving paths, which add it to the debug lines when a run is cancelled.
constexpr const char* kCancelled = "Abgebrochen, keine Lösungsdatei geschrieben.";

// Takes both times in seconds and scales the difference to microseconds: 0.0025 s becomes 2500
// before the digits are grouped.
std::string timeText(double start, double end, const std::string& separator) {
    return groupedWholeNumber((end - start) * 1'000'000, separator) + " µs";
}

}  // namespace

// hardware_concurrency() may return 0 when the number is unknown; the lower bound of 1 also keeps
// solveOnHand from asking for -1 helpers.
unsigned Session::defaultSolveJobs() { return std::max(std::thread::hardware_concurrency(), 1U); }

// A whole list is solved only if the last opened file was one; otherwise the request falls back to
// the board on hand and leaves a debug line saying so.
AutosolveOutcome Session::solve(AutosolveControl* control) {
    if (!solveOptions.wholeList) return solveBoardOnHand(solveOptions.method, control);
    if (lastOpened_ == OpenedFile::PuzzleList) return solveWholeList(control);
    // fileLines and solutionLines do not hold a list whose lines the puzzle numbers address.
    debugLines.push_back("Keine Rätselliste geladen.");
    return solveBoardOnHand(solveOptions.method, control);
}

AutosolveOutcome Session::solveBoardOnHand(SolveMethod method, AutosolveControl* control) {
    return solveOnHand(method, control, false);
}

AutosolveOutcome Session::solveWithAnyCompletion(AutosolveControl* control) {
    return solveOnHand(SolveMethod::Search, control, true);
}

// Solves the session's board in place. `control` may be null: then no progress is reported and
// nothing can cancel the run. `anyCompletion` matters only together with the search method.
AutosolveOutcome Session::solveOnHand(SolveMethod method, AutosolveControl* control, bool anyCompletion) {
    if (control != nullptr) {
        control->puzzlesTotal = 1;
        control->puzzlesDone = 0;
    }
    const std::string prefix = "Puzzle #" + std::to_string(puzzleNumber.value);
    // The solvers change the board directly, so this copy is what a cancelled run puts back.
    const Board before = board;

    Stopwatch stopwatch;
    stopwatch.restart();
    const double start = stopwatch.seconds();
    bool finished = true;
    // Only the two search branches receive this flag; the plain solving loop runs to its end, and
    // `finished` stays true.
    const std::atomic<bool>* cancel = control != nullptr ? &control->cancel : nullptr;
    if (puzzleRejected()) {
        // None of the puzzle's givens is on the board: there is nothing of it to solve.
    } else if (method == SolveMethod::Search && anyCompletion) {
        // Without a completion the board ends as the solving loop leaves it, as with the search.
        finished = CompleteWithAnyCompletion(board, cancel);
        if (finished && board.KV > 0) FastAutoSolveSilent(board);
    } else if (method == SolveMethod::Search) {
        // The calling thread is one of the jobs, so 8 jobs ask for 7 helpers and 1 job for none.
        // The loan lives until this branch ends and so spans the search.
        const WorkerLoan helpers(static_cast<int>(solveJobs) - 1);  // for a long count
        finished = SolveWithBacktracking(board, cancel);
    } else FastAutoSolve(board, {false, puzzleNumber.value}, debugLines);
    const double end = stopwatch.seconds();

    AutosolveOutcome outcome;
    outcome.puzzles = 1;
    if (!finished) {
        board = before;
        debugLines.push_back(kCancelled);
        outcome.cancelled = true;
    } else {
        if (control != nullptr) control->puzzlesDone = 1;
        debugLines.push_back(prefix + ", Rechenzeit: " + timeText(start, end, thousandsSeparator));
        // A full, valid grid is not enough: if the puzzle was not read whole, it still counts as
        // unsolved.
        outcome.unsolved = isSolvedGrid(board) && puzzleReadWhole() ? 0 : 1;
        outcome.partlyRead = puzzleRead == PuzzleRead::RowTooLong;
    }
    // Runs after a cancel too, so that the text shows the restored board.
    drawBoardText();
    return outcome;
}

AutosolveOutcome Session::solveWholeList(AutosolveControl* control) {
    const int count = puzzleNumber.max;
    if (control != nullptr) {
        control->puzzlesTotal = count;
        control->puzzlesDone = 0;
    }
    Stopwatch stopwatch;
    stopwatch.restart();
    const double start = stopwatch.seconds();
    const bool search = solveOptions.method == SolveMethod::Search;
    const ListSolveJob job{fileLines, index_, count, search, solveOptions.autoSave, solveJobs, control};
    const ListSolveResult result = solveList(job, {board, solutionLines, debugLines, puzzleNumber.value, puzzleRead});
    const double end = stopwatch.seconds();

    AutosolveOutcome outcome;
    outcome.puzzles = count;
    outcome.unsolved = result.unsolved;
    if (result.cancelled) {
        debugLines.push_back(kCancelled);
        outcome.cancelled = true;
        drawBoardText();
        return outcome;
    }
    std::string error;
    // The suffix is appended to the full name, so "a.txt" gives "a.txt.lsg". With writing switched
    // off, the condition stops before writeLines.
    if (writesSolutionFile && !writeLines(fileName + ".lsg", solutionLines, error)) {
        outcome.fileError = error;
        return outcome;
    }
    // A failed write has already returned, so here the setting alone tells whether a file was
    // written.
    outcome.solutionFileWritten = writesSolutionFile;
    debugLines.push_back("Rechenzeit: " + timeText(start, end, thousandsSeparator));
    drawBoardText();
    return outcome;
}

}  // namespace rastrix

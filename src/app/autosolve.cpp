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

constexpr const char* kCancelled = "Abgebrochen, keine Lösungsdatei geschrieben.";

std::string timeText(double start, double end, const std::string& separator) {
    return groupedWholeNumber((end - start) * 1'000'000, separator) + " µs";
}

}  // namespace

unsigned Session::defaultSolveJobs() { return std::max(std::thread::hardware_concurrency(), 1U); }

AutosolveOutcome Session::btn_AutosolveClick(AutosolveControl* control, bool forceSingle) {
    if (forceSingle || !ChB_SolveList) return solveBoardOnHand(control);
    if (lastOpened_ == OpenedFile::PuzzleList) return solveWholeList(control);
    // PuzzleList and SolvedList do not hold a list whose lines the puzzle numbers address.
    ListBox1.push_back("Keine Rätselliste geladen.");
    return solveBoardOnHand(control);
}

AutosolveOutcome Session::solveWithAnyCompletion(AutosolveControl* control) { return solveBoardOnHand(control, true); }

AutosolveOutcome Session::solveBoardOnHand(AutosolveControl* control, bool anyCompletion) {
    if (control != nullptr) {
        control->puzzlesTotal = 1;
        control->puzzlesDone = 0;
    }
    const std::string prefix = "Puzzle #" + std::to_string(SpEd_PuzzleNr.value);
    const Board before = board;

    Stopwatch stopwatch;
    stopwatch.restart();
    const double start = stopwatch.seconds();
    bool finished = true;
    const std::atomic<bool>* cancel = control != nullptr ? &control->cancel : nullptr;
    if (puzzleRejected()) {
        // None of the puzzle's givens is on the board: there is nothing of it to solve.
    } else if (RB_backtrack && anyCompletion) {
        // Without a completion the board ends as the solving loop leaves it, as with the search.
        finished = CompleteWithAnyCompletion(board, cancel);
        if (finished && board.KV > 0) FastAutoSolveSilent(board);
    } else if (RB_backtrack) {
        const WorkerLoan helpers(static_cast<int>(solveJobs) - 1);  // for a long count
        finished = SolveWithBacktracking(board, cancel);
    } else FastAutoSolve(board, {RB_backtrack, SpEd_PuzzleNr.value}, ListBox1);
    const double end = stopwatch.seconds();

    AutosolveOutcome outcome;
    outcome.puzzles = 1;
    if (!finished) {
        board = before;
        ListBox1.push_back(kCancelled);
        outcome.cancelled = true;
    } else {
        if (control != nullptr) control->puzzlesDone = 1;
        ListBox1.push_back(prefix + ", Rechenzeit: " + timeText(start, end, thousandsSeparator));
        outcome.unsolved = isSolvedGrid(board) && puzzleReadWhole() ? 0 : 1;
        outcome.partlyRead = puzzleRead == PuzzleRead::RowTooLong;
    }
    btn_ShowArrayClick();
    return outcome;
}

AutosolveOutcome Session::solveWholeList(AutosolveControl* control) {
    const int count = SpEd_PuzzleNr.max;
    if (control != nullptr) {
        control->puzzlesTotal = count;
        control->puzzlesDone = 0;
    }
    Stopwatch stopwatch;
    stopwatch.restart();
    const double start = stopwatch.seconds();
    const ListSolveJob job{PuzzleList, index_, count, RB_backtrack, ChB_autoSave, solveJobs, control};
    const ListSolveResult result = solveList(job, {board, SolvedList, ListBox1, SpEd_PuzzleNr.value, puzzleRead});
    const double end = stopwatch.seconds();

    AutosolveOutcome outcome;
    outcome.puzzles = count;
    outcome.unsolved = result.unsolved;
    if (result.cancelled) {
        ListBox1.push_back(kCancelled);
        outcome.cancelled = true;
        btn_ShowArrayClick();
        return outcome;
    }
    std::string error;
    if (writesSolutionFile && !writeLines(Filename + ".lsg", SolvedList, error)) {
        outcome.fileError = error;
        return outcome;
    }
    outcome.solutionFileWritten = writesSolutionFile;
    ListBox1.push_back("Rechenzeit: " + timeText(start, end, thousandsSeparator));
    btn_ShowArrayClick();
    return outcome;
}

}  // namespace rastrix

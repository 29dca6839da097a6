/*
 * Keeps a session's board, opened lines, puzzle number and drawn text in step as files are opened
 * and puzzles chosen. Opening reads the lines, then openLines decides between a single puzzle, a
 * list and a refusal, and has the puzzle placed. The loader's answer is kept in puzzleRead and
 * loadRefusal_. Saving takes the cells from boardText, so a change to the board's cells reaches a
 * file only after drawBoardText.
 */
#include "app/session.hpp"

#include <algorithm>

#include "board/text_view.hpp"
#include "files/foreign_forms.hpp"
#include "files/list_puzzle.hpp"
#include "files/puzzle_format.hpp"
#include "files/refusal_words.hpp"
#include "files/text_file.hpp"
#include "files/tuning.hpp"
#include "solver/techniques.hpp"

namespace rastrix {

void PuzzleNumber::setMax(int newMax) {
    // The bound of 1 comes first because std::clamp needs a lower limit no greater than the upper
    // one.
    max = std::max(newMax, 1);
    setValue(value);
}

void PuzzleNumber::setValue(int newValue) { value = std::clamp(newValue, 1, max); }

// The view can be built here because board is declared before boardText and so is constructed
// first.
Session::Session() : boardText(boardView(board)) {}

FileError Session::openFile(const std::string& path) {
    TextLines lines;
    std::string error;
    if (!readFileToOpen(path, lines, error)) return error;
    openLines(std::move(lines), path);
    return std::nullopt;
}

bool Session::readFileToOpen(const std::string& path, TextLines& lines, std::string& error, ReadControl* control) {
    return readLines(path, lines, error, control, {tuning::kRecognitionBytes, isRecognisedHead});
}

void Session::openLines(TextLines lines, const std::string& name) {
    fileLines = std::move(lines);
    fileName = name;

    const std::string_view first = fileLines.empty() ? std::string_view() : fileLines.front();
    // Only a file that neither names a kind nor begins a list may be another program's form.
    const std::optional<ForeignForm> foreign =
        isRecognisedFirstLine(first) ? std::nullopt : foreignFormOf(fileLines);
    const bool bareLines = foreign && foreign->shape == ForeignForm::Shape::BareLines;
    // The index must stand before takeListPuzzle runs, which looks the puzzle up in it.
    index_ = bareLines ? PuzzleIndex(fileLines, foreign->kind) : PuzzleIndex(fileLines);

    if (const std::optional<Kind> kind = kindOfKindLine(first)) {
        openSinglePuzzle(*kind, [this] { return LoadSinglePuzzle(board, fileLines, debugLines); });
    } else if (isHeaderLine(first) || bareLines) {
        lastOpened_ = OpenedFile::PuzzleList;
        solutionLines = fileLines;
        takeListPuzzle(1);
        // The count follows the load: if puzzle 1 is rejected, the previous number stays and is
        // only now moved into range, so 7 becomes 5 in a list of five.
        setPuzzleCount(index_.count());
    } else if (foreign) {
        openSinglePuzzle(foreign->kind, [&] { return LoadSinglePuzzleLine(board, foreign->gridLine, debugLines); });
    } else {
        // The board, puzzleRead and the puzzle count stay as they were, although fileLines,
        // fileName and index_ already belong to the new file.
        lastOpened_ = OpenedFile::Unrecognised;
        loadRefusal_ = kTypeNotRecognised;
        debugLines.push_back(std::string(kTypeNotRecognised) + ".");
    }
    drawBoardText();
}

// The reset comes before read, so the callback finds an empty board of the right kind. It is
// called before this returns, which lets callers capture locals by reference.
void Session::openSinglePuzzle(Kind kind, const std::function<PuzzleRead()>& read) {
    board.ClrArray(kind);
    lastOpened_ = OpenedFile::SinglePuzzle;
    // A puzzle's diagonal rule comes with it; a single puzzle has none.
    board.Diagonale = false;
    puzzleRead = read();
    loadRefusal_ = puzzleRead == PuzzleRead::Rejected   ? wrongGivens(1)
                   : puzzleRead == PuzzleRead::RowTooLong ? std::string(kRowTooLong)
                                                          : std::string();
    if (puzzleRead == PuzzleRead::Read) puzzleNumber.setValue(1);
    setPuzzleCount(1);
}

void Session::setPuzzleCount(int count) {
    puzzleCount = count;
    puzzleNumber.setMax(count);
}

ListPuzzleLoad Session::takeListPuzzle(int number) {
    const ListPuzzleLoad load = loadListPuzzle(board, fileLines, index_, number, debugLines);
    puzzleRead = load.placed ? PuzzleRead::Read : PuzzleRead::Rejected;
    loadRefusal_ = load.placed ? std::string() : wrongGivens(number);
    if (load.placed) puzzleNumber.setValue(number);
    return load;
}

ListPuzzleLoad Session::choosePuzzle(int number) {
    // Clamping first means an out-of-range request loads the nearest puzzle: 0 loads puzzle 1. The
    // number stays moved even if that puzzle is then rejected.
    puzzleNumber.setValue(number);
    const ListPuzzleLoad load = takeListPuzzle(puzzleNumber.value);
    drawBoardText();
    return load;
}

const std::vector<std::string>& Session::drawBoardText() {
    boardText = boardView(board);
    return boardText;
}

void Session::listCandidates() {
    appendCandidateListing(board, debugLines);
    drawBoardText();
}

void Session::applyPass(LogicPass pass) {
    switch (pass) {
        case LogicPass::Block: blockPass(board); return;
        case LogicPass::RowsColumns: rowColPass(board); return;
        case LogicPass::Twins: twinPass(board); return;
    }
}

void Session::clearDebugLines() { debugLines.clear(); }

std::vector<std::string> Session::savedPuzzleText() const {
    const KindFacts& kind = board.kindFacts();
    // A single-puzzle text cannot hold the diagonal rule; a list of one puzzle can.
    if (board.Diagonale)
        return {std::string(kind.listHeader), "[Diagonale=true]", puzzleLineFromView(kind.kind, boardText)};

    std::vector<std::string> lines = {std::string(kind.title)};
    // The smaller count keeps the copy inside boardText and leaves out lines beyond the kind's own
    // view.
    const int shown = std::min(kind.viewLines(), count(boardText));
    lines.insert(lines.end(), boardText.begin(), boardText.begin() + shown);
    return lines;
}

FileError Session::save(const std::string& path) const {
    std::string error;
    if (!writeLines(path, savedPuzzleText(), error)) return error;
    return std::nullopt;
}

}  // namespace rastrix

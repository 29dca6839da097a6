#include "app/session.hpp"

#include <algorithm>

#include "board/text_view.hpp"
#include "files/foreign_forms.hpp"
#include "files/list_puzzle.hpp"
#include "files/puzzle_format.hpp"
#include "files/refusal_words.hpp"
#include "files/text_file.hpp"
#include "solver/techniques.hpp"

namespace rastrix {

void PuzzleNumberField::setMax(int newMax) {
    max = std::max(newMax, 1);
    setValue(value);
}

void PuzzleNumberField::setValue(int newValue) { value = std::clamp(newValue, 1, max); }

Session::Session() : Memo1(boardView(board)) {}

FileError Session::MenuDateiLadenClick(const std::optional<std::string>& chosen) {
    if (!chosen) {
        btn_ShowArrayClick();
        return std::nullopt;
    }
    TextLines lines;
    std::string error;
    if (!readFileToOpen(*chosen, lines, error)) return error;
    openLines(std::move(lines), *chosen);
    return std::nullopt;
}

bool Session::readFileToOpen(const std::string& path, TextLines& lines, std::string& error, ReadControl* control) {
    return readLines(path, lines, error, control, {kRecognitionBytes, isRecognisedHead});
}

void Session::openLines(TextLines lines, const std::string& name) {
    PuzzleList = std::move(lines);
    Filename = name;

    const std::string_view first = PuzzleList.empty() ? std::string_view() : PuzzleList.front();
    // Only a file that neither names a kind nor begins a list may be another program's form.
    const std::optional<ForeignForm> foreign =
        isRecognisedFirstLine(first) ? std::nullopt : foreignFormOf(PuzzleList);
    const bool bareLines = foreign && foreign->shape == ForeignForm::Shape::BareLines;
    index_ = bareLines ? PuzzleIndex(PuzzleList, foreign->kind) : PuzzleIndex(PuzzleList);

    if (const std::optional<Kind> kind = kindOfKindLine(first)) {
        openSinglePuzzle(*kind, [this] { return LoadSinglePuzzle(board, PuzzleList, ListBox1); });
    } else if (isHeaderLine(first) || bareLines) {
        lastOpened_ = OpenedFile::PuzzleList;
        SolvedList = PuzzleList;
        LoadPuzzleFromList(1);
        showPuzzleCount(index_.count());
    } else if (foreign) {
        openSinglePuzzle(foreign->kind, [&] { return LoadSinglePuzzleLine(board, foreign->gridLine, ListBox1); });
    } else {
        lastOpened_ = OpenedFile::Unrecognised;
        loadRefusal_ = kTypeNotRecognised;
        ListBox1.push_back(std::string(kTypeNotRecognised) + ".");
    }
    btn_ShowArrayClick();
}

void Session::openSinglePuzzle(Kind kind, const std::function<PuzzleRead()>& read) {
    board.ClrArray(kind);
    lastOpened_ = OpenedFile::SinglePuzzle;
    // A puzzle's diagonal rule comes with it; a single puzzle has none.
    board.Diagonale = false;
    puzzleRead = read();
    loadRefusal_ = puzzleRead == PuzzleRead::Rejected   ? wrongGivens(1)
                   : puzzleRead == PuzzleRead::RowTooLong ? std::string(kRowTooLong)
                                                          : std::string();
    if (puzzleRead == PuzzleRead::Read) SpEd_PuzzleNr.setValue(1);
    showPuzzleCount(1);
}

void Session::showPuzzleCount(int count) {
    L_CntPuzzles = std::to_string(count);
    SpEd_PuzzleNr.setMax(count);
}

int Session::LoadPuzzleFromList(int PNr) {
    const ListPuzzleLoad load = loadListPuzzle(board, PuzzleList, index_, PNr, ListBox1);
    puzzleRead = load.placed ? PuzzleRead::Read : PuzzleRead::Rejected;
    loadRefusal_ = load.placed ? std::string() : wrongGivens(PNr);
    if (load.placed) SpEd_PuzzleNr.setValue(PNr);
    return load.lineIndex;
}

void Session::SpEd_PuzzleNrChange() {
    LoadPuzzleFromList(SpEd_PuzzleNr.value);
    btn_ShowArrayClick();
}

void Session::btn_ShowArrayClick() { Memo1 = boardView(board); }

void Session::btn_ShowCandClick() {
    appendCandidateListing(board, ListBox1);
    btn_ShowArrayClick();
}

void Session::btn_RowColClick() { rowColPass(board); }
void Session::btn_TwinClick() { twinPass(board); }
void Session::btn_BlockClick() { blockPass(board); }
void Session::btn_clrDebuglistClick() { ListBox1.clear(); }

std::vector<std::string> Session::savedPuzzleText() const {
    const KindFacts& kind = board.kindFacts();
    // A single-puzzle text cannot hold the diagonal rule; a list of one puzzle can.
    if (board.Diagonale)
        return {std::string(kind.listHeader), "[Diagonale=true]", puzzleLineFromView(kind.kind, Memo1)};

    std::vector<std::string> lines = {std::string(kind.title)};
    const int shown = std::min(kind.viewLines(), count(Memo1));
    lines.insert(lines.end(), Memo1.begin(), Memo1.begin() + shown);
    return lines;
}

FileError Session::MenuDateiSpeichernClick(const std::optional<std::string>& chosen) const {
    if (!chosen) return std::nullopt;
    std::string error;
    if (!writeLines(*chosen, savedPuzzleText(), error)) return error;
    return std::nullopt;
}

}  // namespace rastrix

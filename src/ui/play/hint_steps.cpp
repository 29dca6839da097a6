/*
 * Finds the easiest ladder step on the player's position and tells it in stages, one press at a
 * time. press() stores the position and the step it found; later presses, focusCell() and mark()
 * read these stored copies and do not search again. They go stale when the cells change, so
 * forget() must be called then. Wrong entries are looked for at each press and, if there are any,
 * the stored step is dropped.
 */
#include "ui/play/hint_steps.hpp"

#include <QStringList>

#include "ui/play/play_window.hpp"

namespace rastrix::ui {

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// An entry that disagrees with the solution goes in as an open cell, so no step is built on it.
ladder::Position playerPosition(const PlayGame& game) {
    const int n = game.size();
    std::vector<int> values(toSize(n * n), -1);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const PlayCell& c = game.cell(x, y);
            const bool right = c.given >= 0 || (c.entry >= 0 && c.entry == game.solutionValue(x, y));
            if (right) at(values, y * n + x) = c.value();
        }
    ladder::Position position = ladder::positionOf(game.kind(), game.diagonal(), values);
    position.oneCompletion = game.solutionState() == SolutionState::Unique;
    // Cells are numbered row by row: on a board of size 9, cell 40 is x 4, y 4.
    for (int c = 0; c < n * n; ++c) at(position.candidates, c) &= ~game.ruledOut(c % n, c / n);
    return position;
}

// Units are named if the step has any, else its cells. Three places A, B and C give "Schau auf A,
// B und C.": takeLast() removes C, so that join() puts commas between the others only.
QString whereText(const ladder::Position& position, const ladder::Step& step) {
    QStringList places;
    for (int unit : step.units) places << fromStd(ladder::unitName(position.units(), unit));
    if (places.isEmpty())
        for (int cell : step.cells) places << fromStd(ladder::cellName(position, cell));
    if (places.size() > 1) {
        const QString last = places.takeLast();
        return QStringLiteral("Schau auf %1 und %2.").arg(places.join(QStringLiteral(", ")), last);
    }
    return QStringLiteral("Schau auf %1.").arg(places.value(0));
}

void HintSteps::forget() {
    stage_ = Stage::None;
    step_.reset();
    position_.reset();
    wrongCell_.reset();
}

HintSteps::Press HintSteps::press(const PlayGame& game) {
    if (const auto wrong = game.wrongEntries(); !wrong.empty()) {
        forget();
        stage_ = Stage::WrongEntry;
        wrongCell_ = wrong.front();
        return {QStringLiteral("Falscher Eintrag: %1.").arg(cellName(wrongCell_->first, wrongCell_->second)), true};
    }
    // Stuck is not a fresh stage: further presses repeat the message without a new search until
    // forget() is called. Deduction has no successor and stays.
    const bool fresh = stage_ == Stage::None || stage_ == Stage::WrongEntry;
    if (fresh) {
        forget();
        position_ = playerPosition(game);
        step_ = ladder::easiestStep(*position_);
        stage_ = step_ ? Stage::Where : Stage::Stuck;
    } else if (stage_ == Stage::Where) {
        stage_ = Stage::Technique;
    } else if (stage_ == Stage::Technique) {
        stage_ = Stage::Deduction;
    }
    switch (stage_) {
        case Stage::Where: return {QStringLiteral("Tipp: %1").arg(whereText(*position_, *step_)), true};
        case Stage::Technique:
            return {QStringLiteral("Tipp: %1 (%2)")
                        .arg(fromStd(std::string(ladder::facts(step_->technique).name)), fromStd(ladder::numberText(step_->tenths))),
                    false};
        case Stage::Deduction: return {QStringLiteral("Tipp: %1").arg(fromStd(step_->reason)), false};
        case Stage::Stuck:
        // Neither this stage nor the next arrives here: a wrong entry has returned above, and None
        // has become Where or Stuck.
        case Stage::None:
        case Stage::WrongEntry: break;
    }
    return {QStringLiteral("Die Logik kommt nicht weiter."), false};
}

// The size must be that of the board the step was found on, since it splits the cell number into
// column and row.
std::optional<std::pair<int, int>> HintSteps::focusCell(int size) const {
    if (!step_) return std::nullopt;
    const auto cellAt = [size](int cell) { return std::make_pair(cell % size, cell / size); };
    if (!step_->placements.empty()) return cellAt(step_->placements.front().cell);
    if (!step_->removals.empty()) return cellAt(step_->removals.front().cell);
    return std::nullopt;
}

// Highlights are added to those already on the picture, while the candidates replace the marks of
// a cell. position_ is set whenever step_ is, so the check of step_ covers both.
void HintSteps::mark(sheet::BoardPicture& picture, const PlayGame& game) const {
    if (!step_ || (stage_ != Stage::Where && stage_ != Stage::Technique && stage_ != Stage::Deduction)) return;
    const int n = picture.size;
    const auto cellOf = [&picture](int cell) -> sheet::PictureCell& { return at(picture.cells, cell); };
    for (int unit : step_->units)
        for (int cell : position_->units().cells(unit)) cellOf(cell).highlights |= sheet::kHintArea;
    for (int cell : step_->cells) cellOf(cell).highlights |= sheet::kHint;
    if (stage_ != Stage::Deduction) return;
    // The deduction shows the candidates of every cell it names, whatever the player marked.
    const auto showCandidates = [&](int cell) {
        if (game.cell(cell % n, cell / n).value() < 0) cellOf(cell).marks = at(position_->candidates, cell);
    };
    for (int cell : step_->cells) showCandidates(cell);
    for (const ladder::CellValue& p : step_->proof) {
        showCandidates(p.cell);
        cellOf(p.cell).proofMarks |= bitOf(p.value);
    }
    for (const ladder::CellValue& r : step_->removals) {
        showCandidates(r.cell);
        cellOf(r.cell).removedMarks |= bitOf(r.value);
    }
    for (const ladder::CellValue& p : step_->placements) {
        showCandidates(p.cell);
        cellOf(p.cell).highlights |= sheet::kHint;
        cellOf(p.cell).proofMarks |= bitOf(p.value);
    }
}

}  // namespace rastrix::ui

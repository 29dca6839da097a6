/*
 * Both constructors cut the list into runs of adjacent puzzle lines, numbered from 1 across the
 * whole list; a lookup finds the run by binary search and the line by its offset in it.
 */
#include "files/puzzle_index.hpp"

#include <algorithm>

#include "board/indexing.hpp"
#include "files/foreign_forms.hpp"
#include "files/puzzle_format.hpp"

namespace rastrix {

PuzzleIndex::PuzzleIndex(const TextLines& lines) {
    HeaderState state;
    bool inRun = false;
    const int lineCount = static_cast<int>(lines.size());
    for (int i = 0; i < lineCount; ++i) {
        const std::string_view line = lines[toSize(i)];
        if (!isHeaderLine(line)) {
            addPuzzleLine(i, state, inRun);
            continue;
        }
        // Even a header without effect takes up a line, so the run must end: puzzle() assumes its
        // lines have no gaps.
        inRun = false;
        const HeaderEffect effect = headerEffect(line);
        if (effect.kind) state.kind = effect.kind;
        if (effect.diagonal) state.diagonal = effect.diagonal;
    }
    atEnd_ = state;
}

PuzzleIndex::PuzzleIndex(const TextLines& lines, Kind bareKind) {
    const HeaderState state{bareKind, false, true};
    bool inRun = false;
    const int lineCount = static_cast<int>(lines.size());
    for (int i = 0; i < lineCount; ++i) {
        const std::string_view line = lines[toSize(i)];
        if (isPassedOver(line)) inRun = false;
        else addPuzzleLine(i, state, inRun);
    }
    atEnd_ = state;
}

void PuzzleIndex::addPuzzleLine(int lineIndex, const HeaderState& headers, bool& inRun) {
    if (!inRun) runs_.push_back({count_ + 1, lineIndex, headers});
    inRun = true;
    ++count_;
}

PuzzleEntry PuzzleIndex::puzzle(int n) const {
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), n,
                                        [](int number, const Run& run) { return number < run.firstNumber; });
    const Run& run = *std::prev(after);
    return {run.firstLine + (n - run.firstNumber), run.headers};
}

}  // namespace rastrix

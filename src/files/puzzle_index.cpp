#include "files/puzzle_index.hpp"

#include <algorithm>

#include "board/indexing.hpp"
#include "files/puzzle_format.hpp"

namespace rastrix {

PuzzleIndex::PuzzleIndex(const TextLines& lines) {
    HeaderState state;
    bool inRun = false;
    const int lineCount = static_cast<int>(lines.size());
    for (int i = 0; i < lineCount; ++i) {
        const std::string_view line = lines[toSize(i)];
        if (!isHeaderLine(line)) {
            if (!inRun) runs_.push_back({count_ + 1, i, state});
            inRun = true;
            ++count_;
            continue;
        }
        inRun = false;
        const HeaderEffect effect = headerEffect(line);
        if (effect.kind) state.kind = effect.kind;
        if (effect.diagonal) state.diagonal = effect.diagonal;
    }
    atEnd_ = state;
}

PuzzleEntry PuzzleIndex::puzzle(int n) const {
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), n,
                                        [](int number, const Run& run) { return number < run.firstNumber; });
    const Run& run = *std::prev(after);
    return {run.firstLine + (n - run.firstNumber), run.headers};
}

}  // namespace rastrix

#include "files/puzzle_index.hpp"

#include "files/puzzle_format.hpp"

namespace rastrix {

PuzzleIndex::PuzzleIndex(const std::vector<std::string>& lines) {
    HeaderState state;
    for (int i = 0; i < rastrix::count(lines); ++i) {
        if (!isHeaderLine(at(lines, i))) {
            entries_.push_back({i, state});
            continue;
        }
        const HeaderEffect effect = headerEffect(at(lines, i));
        if (effect.kind) state.kind = effect.kind;
        if (effect.diagonal) state.diagonal = effect.diagonal;
    }
    atEnd_ = state;
}

}  // namespace rastrix

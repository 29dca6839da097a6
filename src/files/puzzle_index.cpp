#include "files/puzzle_index.hpp"

#include "files/puzzle_format.hpp"

namespace rastrix {

PuzzleIndex::PuzzleIndex(const std::vector<std::string>& lines) {
    HeaderState state;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isHeaderLine(lines[i])) {
            entries_.push_back({static_cast<int>(i), state});
            continue;
        }
        const HeaderEffect effect = headerEffect(lines[i]);
        if (effect.kindName) state.kindName = effect.kindName;
        if (effect.diagonal) state.diagonal = effect.diagonal;
    }
    atEnd_ = state;
}

}  // namespace rastrix

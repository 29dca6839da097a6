/*
 * Adds selection flags to a board picture on top of those its cells already carry; a position off
 * the board changes nothing.
 */
#include "sheet/board_highlights.hpp"

#include "board/units.hpp"

namespace rastrix::sheet {

void highlightSelection(BoardPicture& picture, int x, int y, SelectionHighlights which) {
    const int n = picture.size;
    if (x < 0 || y < 0 || x >= n || y >= n) return;
    const int selected = y * n + x;
    picture.at(x, y).highlights |= kSelected;
    if (which.houses)
        for (const std::uint16_t peer : KindUnits::of(picture.kind).peers(selected, picture.diagonal))
            picture.cells[peer].highlights |= kHouse;
    const int value = picture.at(x, y).value;
    if (!which.sameValue || value < 0) return;
    // Marks are not flagged cell by cell: the painter compares each one with this value.
    picture.markedValue = value;
    for (PictureCell& cell : picture.cells)
        if (cell.value == value) cell.highlights |= kSameValue;
}

}  // namespace rastrix::sheet

#pragma once
// What a selection lights up on a board picture: the selected cell's houses (row, column, block
// and, with the diagonal rule, the diagonals it lies on) and every cell and mark holding its value.

#include "sheet/board_picture.hpp"

namespace rastrix::sheet {

struct SelectionHighlights {
    bool houses = true;
    bool sameValue = true;
};

// Marks (x, y) as selected and, as `which` asks, its houses and its value's cells and marks.
void highlightSelection(BoardPicture& picture, int x, int y, SelectionHighlights which);

}  // namespace rastrix::sheet

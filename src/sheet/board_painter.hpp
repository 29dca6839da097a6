#pragma once
// Draws a board picture with a QPainter: the same drawing for the board window, the printer and
// PDF files.

#include "sheet/board_geometry.hpp"
#include "sheet/board_picture.hpp"

class QPainter;

namespace rastrix::sheet {

// Draws the picture into the geometry's square: white cells, the diagonals shaded when the rule
// is on, highlighted cells, values (givens in bold black, entries in blue, clashing or wrong
// ones in red), marks in a small grid inside their cell (a hint's proof on a green ground, its
// removals in red and struck through), thin cell lines and bold block lines.
void drawBoard(QPainter& painter, const BoardGeometry& geometry, const BoardPicture& picture);

}  // namespace rastrix::sheet

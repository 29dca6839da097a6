#pragma once
// Draws a board picture with a QPainter: the same drawing for the board window, the printer and
// PDF files.

#include <QFont>
#include <optional>

#include "sheet/board_colours.hpp"
#include "sheet/board_geometry.hpp"
#include "sheet/board_picture.hpp"

class QPainter;

namespace rastrix::sheet {

// Draws the picture into the geometry's square in the colours given (paper and PDF: the light
// set): plain cells, the diagonals shaded when the rule is on, highlighted cells, values (givens
// in bold, entries and clashing or wrong ones in colours of their own), marks in a small grid
// inside their cell, thin cell lines and bold block lines. The selected cell gets a frame over
// its shade; the marks of the picture's marked value stand on a ground of their own, a hint's
// proof marks on a ground of theirs, its removals in the error colour and struck through.
void drawBoard(QPainter& painter, const BoardGeometry& geometry, const BoardPicture& picture,
               const BoardColours& colours = BoardColours::light());

// The font of the marks in cells of this size (in pixels), which grows with the cell; nothing
// when the cell is too small for legible marks.
std::optional<QFont> markFont(double cellSize, int blockEdge);

}  // namespace rastrix::sheet

#pragma once
// The colours of a drawn board, one set for a light and one for a dark surrounding. Paper and
// PDF sheets are always drawn light; the board window takes the set that suits its palette.
// Values and marks keep a contrast of at least 4.5 : 1 against every shade of their cell in both
// sets (the accessibility guidelines' minimum for normal text).

#include <QColor>

namespace rastrix::sheet {

struct BoardColours {
    QColor paper;        // an open, plain cell
    QColor given;        // a given value
    QColor entry;        // a value the player entered
    QColor error;        // a value that clashes or differs from the solution
    QColor mark;         // a pencil mark
    QColor markOfValue;  // a mark of the selected cell's value
    QColor markOfValueGround;  // the ground under such a mark
    QColor diagonal;     // cells on a diagonal when the rule is on
    QColor selected;     // the selected cell
    QColor selectionFrame;  // drawn round the selected cell, over any shade
    QColor house;        // the selected cell's row, column, block (and diagonal)
    QColor sameValue;    // cells holding the selected cell's value
    QColor hint;         // the cell a hint points to
    QColor hintArea;     // the cells of the units a hint points to
    QColor proofMarkGround;  // under a mark that proves a hint's step
    QColor clash;        // a cell whose value stands twice in a unit
    QColor wrong;        // a cell whose entry differs from the solution
    QColor thinLine;     // between cells
    QColor boldLine;     // between blocks and around the board

    static const BoardColours& light();
    static const BoardColours& dark();
};

// True for a colour closer to black than to white by its relative luminance: the dark set's
// surrounding.
bool isDarkColour(const QColor& colour);

// The set for a board drawn on background.
const BoardColours& boardColoursOn(const QColor& background);

// WCAG 2 relative luminance (0 black .. 1 white) and contrast ratio (1 .. 21).
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);

}  // namespace rastrix::sheet

#pragma once
// The colours a board is drawn in, in one place: light() is the board of paper and of the light
// scheme; a darker scheme gives its own set of the same fields.

#include <QColor>

namespace rastrix::sheet {

struct BoardColours {
    QColor cell;           // an open cell's ground
    QColor given;          // a given's value
    QColor entry;          // the player's value
    QColor error;          // a value that clashes or differs from the solution
    QColor mark;           // a pencil mark
    QColor markHighlight;  // a mark of the selected cell's value
    QColor markHighlightGround;
    QColor thinLine;
    QColor boldLine;
    QColor diagonalShade;
    QColor houseShade;      // the selected cell's row, column, block and diagonal
    QColor sameValueShade;  // a cell holding the selected cell's value
    QColor selectedShade;
    QColor selectionFrame;  // drawn round the selected cell, over any shade
    QColor hintShade;
    QColor clashShade;
    QColor wrongShade;

    // Dark text on light grounds; every value and mark colour keeps at least 4.5 : 1 against
    // each shade it may stand on.
    static BoardColours light() {
        return {
            .cell = QColor(255, 255, 255),
            .given = QColor(0, 0, 0),
            .entry = QColor(26, 79, 160),
            .error = QColor(180, 0, 0),
            .mark = QColor(80, 80, 80),
            .markHighlight = QColor(0, 60, 150),
            .markHighlightGround = QColor(190, 215, 255),
            .thinLine = QColor(120, 120, 120),
            .boldLine = QColor(0, 0, 0),
            .diagonalShade = QColor(232, 232, 232),
            .houseShade = QColor(232, 240, 252),
            .sameValueShade = QColor(205, 225, 250),
            .selectedShade = QColor(180, 208, 248),
            .selectionFrame = QColor(30, 90, 200),
            .hintShade = QColor(196, 238, 196),
            .clashShade = QColor(250, 210, 210),
            .wrongShade = QColor(255, 226, 190),
        };
    }
};

}  // namespace rastrix::sheet

#pragma once
// The font of the board view: Courier New at 13 pixels, where it is installed, else Liberation
// Mono, which has the same metrics. On a desktop with neither, the first installed family
// that gives every character of the views the same advance and shows the longest view whole.

#include <QFont>
#include <QSize>

namespace rastrix::ui {

// room: the memo's text area, inside its frame and the document's margins.
QFont boardViewFont(QSize room);

// The board view's font for a memo grown by factor (1 at the start size) in both directions:
// larger by that factor, never smaller than at the start, so that the longest view fills the
// grown memo as it filled the first.
QFont grownBoardViewFont(QFont font, double factor);

}  // namespace rastrix::ui

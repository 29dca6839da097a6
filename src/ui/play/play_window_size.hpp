#pragma once
// The board window's size per kind: large enough that a board full of marks stays readable,
// within the screen's free area. On 25 x 25 the controls stand beside the board, so that the
// board gets the screen's whole height.

#include <QSize>

#include "board/kinds.hpp"

namespace rastrix::ui {

bool controlsBesideBoard(Kind kind);

// The window's inner size for the kind on a screen whose free area (without panels) is `available`.
QSize playWindowSize(Kind kind, const QSize& available);

}  // namespace rastrix::ui

#pragma once
// Windows that lie wholly on their screen, however small it is or however large the scale.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace rastrix::ui {

// Where a window goes on a screen whose free area is available: its frame (title bar and
// borders: frame around the window's own area) kept within available, the window shrunk as far
// as needed but not below minimum, then moved as little as needed. Returns the window's own
// area (without the frame).
QRect fittedGeometry(const QRect& wanted, const QSize& minimum, const QMargins& frame, const QRect& available);

// The smallest size a window may take on a screen: minimum, or less where the screen's free area
// (less the frame) is smaller still.
QSize minimumOnScreen(const QSize& minimum, const QMargins& frame, const QRect& available);

// Moves and, where needed, shrinks the top-level window so that it lies wholly on the free area
// of its screen. Before the window manager has framed it, a usual frame is assumed.
void fitOnScreen(QWidget* window);

}  // namespace rastrix::ui

/*
 * Computes a window geometry that lies on the screen's free area together with its frame, and
 * applies it. The two calculating functions work on plain rectangles and sizes; fitOnScreen feeds
 * them from the live window, the minimum first because the geometry depends on it.
 */
#include "ui/screen_fit.hpp"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace rastrix::ui {

namespace {

// The frame of a window before the window manager has drawn one: a title bar and borders as
// most desktops draw them at scale 1 (GNOME, KDE, Xfce: 24 to 37 pixels of title bar).
const QMargins kUsualFrame(4, 37, 4, 4);

QMargins frameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    // All margins zero means the frame is not known yet.
    return margins.isNull() ? kUsualFrame : margins;
}

}  // namespace

QSize minimumOnScreen(const QSize& minimum, const QMargins& frame, const QRect& available) {
    // On a free area of 1000 x 700 a frame of 4, 37, 4, 4 leaves 992 x 659. At least one pixel
    // each way remains.
    const QSize room = available.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
    return minimum.boundedTo(room);
}

QRect fittedGeometry(const QRect& wanted, const QSize& minimum, const QMargins& frame, const QRect& available) {
    const QSize room = available.marginsRemoved(frame).size();
    const QSize size = wanted.size().boundedTo(room).expandedTo(minimum);
    QRect outer(wanted.topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame));
    outer.moveRight(std::min(outer.right(), available.right()));
    outer.moveBottom(std::min(outer.bottom(), available.bottom()));
    // Left and top come last, so that a window too large for the area keeps its title bar in view.
    outer.moveLeft(std::max(outer.left(), available.left()));
    outer.moveTop(std::max(outer.top(), available.top()));
    return outer.marginsRemoved(frame);
}

void fitOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize minimum = minimumOnScreen(window->minimumSize(), frame, available);
    // Qt holds a window to its minimum size, so this must be lowered before the smaller geometry
    // is set.
    if (minimum != window->minimumSize()) window->setMinimumSize(minimum);
    const QRect fitted = fittedGeometry(window->geometry(), minimum, frame, available);
    if (fitted != window->geometry()) window->setGeometry(fitted);
}

}  // namespace rastrix::ui

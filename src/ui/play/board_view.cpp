/*
 * Paints the picture it was last given and turns mouse presses into signals that carry a cell's
 * column and row. Painting and hit testing both take their geometry from geometryNow(), worked out
 * from the widget's present size, so a press lands on the cell drawn there. The view changes no
 * cell itself; whoever receives the signal answers with a new picture.
 */
#include "ui/play/board_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "sheet/board_painter.hpp"

namespace rastrix::ui {

namespace {
constexpr int kFrame = 6;       // pixels around the board
constexpr int kFocusFrame = 3;  // of them, the focus frame's
}

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BoardView"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background first, so paintEvent() must fill the whole widget, even
    // when there is no board to draw.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BoardView::setPicture(sheet::BoardPicture picture) {
    picture_ = std::move(picture);
    update();
}

sheet::BoardGeometry BoardView::geometryNow() const {
    return {QRectF(rect()).adjusted(kFrame, kFrame, -kFrame, -kFrame), picture_.size};
}

void BoardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (picture_.cells.empty()) return;
    const sheet::BoardGeometry geometry = geometryNow();
    sheet::drawBoard(painter, geometry, picture_, sheet::boardColoursOn(palette().color(QPalette::Window)));
    if (hasFocus()) {
        QPen frame(palette().color(QPalette::Highlight));
        frame.setWidthF(kFocusFrame);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its line: 6 - 3 / 2 = 4.5, so the stroke covers 3 to 6 pixels
        // outside the square and leaves the board uncovered.
        const double out = kFrame - kFocusFrame / 2.0;
        painter.drawRect(geometry.square().adjusted(-out, -out, out, out));
    }
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const auto cell = geometryNow().cellAt(event->position());
    if (!cell) return;
    if (event->button() == Qt::RightButton)
        emit cellMenuRequested(cell->first, cell->second, event->globalPosition().toPoint());
    else
        emit cellClicked(cell->first, cell->second);
}

void BoardView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void BoardView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace rastrix::ui

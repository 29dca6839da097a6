#include "ui/play/board_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "sheet/board_painter.hpp"

namespace rastrix::ui {

namespace {
constexpr int kFrame = 6;  // pixels around the board
}

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BoardView"));
    setFocusPolicy(Qt::StrongFocus);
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
    sheet::drawBoard(painter, geometryNow(), picture_, sheet::boardColoursOn(palette().color(QPalette::Window)));
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (const auto cell = geometryNow().cellAt(event->position())) emit cellClicked(cell->first, cell->second);
}

}  // namespace rastrix::ui

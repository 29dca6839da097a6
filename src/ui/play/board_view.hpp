#pragma once
// The board of the board window, drawn to fit the widget. A click selects a cell, a right-click
// asks for the cell's values; keys go on to the window. With the keyboard focus the board has a
// frame in the palette's highlight colour.

#include <QWidget>

#include "sheet/board_geometry.hpp"
#include "sheet/board_picture.hpp"

namespace rastrix::ui {

class BoardView : public QWidget {
    Q_OBJECT
public:
    explicit BoardView(QWidget* parent = nullptr);

    void setPicture(sheet::BoardPicture picture);
    const sheet::BoardPicture& picture() const { return picture_; }
    // Where the board lies in the widget now.
    sheet::BoardGeometry geometryNow() const;

    QSize sizeHint() const override { return {540, 540}; }
    QSize minimumSizeHint() const override { return {240, 240}; }

signals:
    void cellClicked(int x, int y);
    void cellMenuRequested(int x, int y, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    sheet::BoardPicture picture_;
};

}  // namespace rastrix::ui

#pragma once
// The board of the board window, drawn to fit the widget. A click selects a cell; keys go on to
// the window.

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    sheet::BoardPicture picture_;
};

}  // namespace rastrix::ui

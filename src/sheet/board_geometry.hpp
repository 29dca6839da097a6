#pragma once
// Where a board's cells and lines lie inside an area: the largest square that fits, centred,
// cut into equal cells.

#include <QPointF>
#include <QRectF>
#include <optional>

namespace rastrix::sheet {

class BoardGeometry {
public:
    BoardGeometry(const QRectF& area, int size);

    const QRectF& square() const { return square_; }
    int size() const { return size_; }
    double cellSize() const { return cell_; }
    // Grid line k (0 .. size): its x (vertical line) and y (horizontal line).
    double lineX(int k) const { return square_.left() + k * cell_; }
    double lineY(int k) const { return square_.top() + k * cell_; }
    QRectF cellRect(int x, int y) const { return {lineX(x), lineY(y), cell_, cell_}; }
    // The pen widths of the cell lines and of the block lines.
    double thinLine() const;
    double boldLine() const;
    // The cell under a point, or nothing outside the board.
    std::optional<std::pair<int, int>> cellAt(const QPointF& point) const;

private:
    QRectF square_;
    int size_;
    double cell_;
};

}  // namespace rastrix::sheet

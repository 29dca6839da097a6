/*
 * Fits a centred square of equal cells into an area and maps points back to cells. A 200 x 100
 * area gives a square of edge 100, shifted 50 to the right.
 */
#include "sheet/board_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace rastrix::sheet {

BoardGeometry::BoardGeometry(const QRectF& area, int size) : size_(size) {
    const double edge = std::max(0.0, std::min(area.width(), area.height()));
    cell_ = edge / size;
    square_ = QRectF(area.left() + (area.width() - edge) / 2, area.top() + (area.height() - edge) / 2, edge, edge);
}

double BoardGeometry::thinLine() const { return std::max(1.0, cell_ / 40); }
double BoardGeometry::boldLine() const { return std::max(2.0, cell_ / 12); }

std::optional<std::pair<int, int>> BoardGeometry::cellAt(const QPointF& point) const {
    if (cell_ <= 0 || !square_.contains(point)) return std::nullopt;
    // contains accepts the border too, where the division can give size_ itself; the clamp assigns
    // such a point to the last cell.
    const int x = std::clamp(static_cast<int>(std::floor((point.x() - square_.left()) / cell_)), 0, size_ - 1);
    const int y = std::clamp(static_cast<int>(std::floor((point.y() - square_.top()) / cell_)), 0, size_ - 1);
    return std::make_pair(x, y);
}

}  // namespace rastrix::sheet

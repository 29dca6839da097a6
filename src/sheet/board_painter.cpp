#include "sheet/board_painter.hpp"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QStaticText>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "board/value_chars.hpp"

namespace rastrix::sheet {

namespace {

// Marks smaller than this are not legible and are left out.
constexpr int kSmallestMarkPixels = 5;

// The value characters of a kind laid out once per font: drawing a prepared text is much
// cheaper than laying out a string, which counts on a 25 x 25 board full of marks.
class Glyphs {
public:
    Glyphs(Kind kind, int pixelSize, bool bold) {
        font_.setPixelSize(std::max(1, pixelSize));
        font_.setBold(bold);
        for (int v = 0; v < facts(kind).edge; ++v) {
            at(texts_, v).setText(QString(QLatin1Char(valueChar(kind, v))));
            at(texts_, v).setTextFormat(Qt::PlainText);
            at(texts_, v).setPerformanceHint(QStaticText::AggressiveCaching);
        }
    }

    // Draws value v centred in rect.
    void draw(QPainter& painter, const QRectF& rect, int v) {
        QStaticText& text = at(texts_, v);
        painter.setFont(font_);
        if (!at(prepared_, v)) {
            text.prepare(painter.transform(), font_);
            at(prepared_, v) = true;
        }
        const QSizeF size = text.size();
        painter.drawStaticText(QPointF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2), text);
    }

private:
    QFont font_;
    std::array<QStaticText, MaxVal + 1> texts_;
    std::array<bool, MaxVal + 1> prepared_{};
};

// Glyphs per kind, size and weight. The window repaints at a few sizes only; the cache is
// cleared once it grows past a bound.
Glyphs& glyphsFor(Kind kind, int pixelSize, bool bold) {
    using Key = std::tuple<int, int, bool>;
    static std::map<Key, Glyphs> cache;
    const Key key{static_cast<int>(kind), pixelSize, bold};
    auto found = cache.find(key);
    if (found == cache.end()) {
        if (cache.size() > 64) cache.clear();
        found = cache.emplace(key, Glyphs(kind, pixelSize, bold)).first;
    }
    return found->second;
}

QColor shadeOf(unsigned highlights, const BoardColours& colours) {
    if (highlights & kWrong) return colours.wrong;
    if (highlights & kClash) return colours.clash;
    if (highlights & kHint) return colours.hint;
    if (highlights & kSelected) return colours.selected;
    return {};
}

}  // namespace

void drawBoard(QPainter& painter, const BoardGeometry& g, const BoardPicture& picture, const BoardColours& colours) {
    const int n = picture.size;
    const int bw = picture.blockEdge;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(g.square(), colours.paper);

    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const PictureCell& c = picture.at(x, y);
            QColor shade = shadeOf(c.highlights, colours);
            if (!shade.isValid() && picture.diagonal && (x == y || x + y == n - 1)) shade = colours.diagonal;
            if (shade.isValid()) painter.fillRect(g.cellRect(x, y), shade);
        }

    const double cell = g.cellSize();
    const int valuePixels = static_cast<int>(std::lround(cell * 0.62));
    const int markPixels = static_cast<int>(std::lround(cell / bw * 0.8));
    const double markCell = cell / bw;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const PictureCell& c = picture.at(x, y);
            const QRectF rect = g.cellRect(x, y);
            if (c.value >= 0) {
                const bool error = (c.highlights & (kClash | kWrong)) != 0;
                painter.setPen(error ? colours.error : c.given ? colours.given : colours.entry);
                glyphsFor(picture.kind, valuePixels, c.given).draw(painter, rect, c.value);
            } else if (c.marks != 0 && markPixels >= kSmallestMarkPixels) {
                painter.setPen(colours.mark);
                Glyphs& glyphs = glyphsFor(picture.kind, markPixels, false);
                forEachValue(c.marks, [&](int v) {
                    if (v >= n) return;
                    const QRectF mark(rect.left() + (v % bw) * markCell, rect.top() + (v / bw) * markCell, markCell, markCell);
                    glyphs.draw(painter, mark, v);
                });
            }
        }

    painter.setBrush(Qt::NoBrush);
    QPen thin(colours.thinLine);
    thin.setWidthF(g.thinLine());
    painter.setPen(thin);
    for (int k = 1; k < n; ++k) {
        if (k % bw == 0) continue;
        painter.drawLine(QPointF(g.lineX(k), g.lineY(0)), QPointF(g.lineX(k), g.lineY(n)));
        painter.drawLine(QPointF(g.lineX(0), g.lineY(k)), QPointF(g.lineX(n), g.lineY(k)));
    }
    QPen bold(colours.boldLine);
    bold.setWidthF(g.boldLine());
    bold.setCapStyle(Qt::SquareCap);
    painter.setPen(bold);
    for (int k = 0; k <= n; k += bw) {
        painter.drawLine(QPointF(g.lineX(k), g.lineY(0)), QPointF(g.lineX(k), g.lineY(n)));
        painter.drawLine(QPointF(g.lineX(0), g.lineY(k)), QPointF(g.lineX(n), g.lineY(k)));
    }
    painter.restore();
}

BoardPicture BoardPicture::givensOf(const Board& board) {
    BoardPicture picture;
    picture.kind = board.kind();
    picture.diagonal = board.Diagonale;
    picture.size = board.size();
    picture.blockEdge = board.BW;
    picture.cells.assign(toSize(picture.size * picture.size), PictureCell{});
    for (int y = 0; y < picture.size; ++y)
        for (int x = 0; x < picture.size; ++x)
            if (board.isFilled(x, y)) picture.at(x, y) = PictureCell{board.Arr[x][y].Value, true, 0, kPlain};
    return picture;
}

}  // namespace rastrix::sheet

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

const QColor kGivenColour(0, 0, 0);
const QColor kEntryColour(26, 79, 160);
const QColor kErrorColour(200, 20, 20);
const QColor kMarkColour(90, 90, 90);
const QColor kDiagonalShade(232, 232, 232);
const QColor kSelectedShade(200, 222, 250);
const QColor kHintShade(196, 238, 196);
const QColor kClashShade(250, 210, 210);
const QColor kWrongShade(255, 226, 190);
const QColor kHintAreaShade(232, 246, 222);
const QColor kProofMarkShade(150, 214, 150);
const QColor kRemovedMarkColour(200, 20, 20);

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

QColor shadeOf(unsigned highlights) {
    if (highlights & kWrong) return kWrongShade;
    if (highlights & kClash) return kClashShade;
    if (highlights & kHint) return kHintShade;
    if (highlights & kSelected) return kSelectedShade;
    if (highlights & kHintArea) return kHintAreaShade;
    return {};
}

}  // namespace

void drawBoard(QPainter& painter, const BoardGeometry& g, const BoardPicture& picture) {
    const int n = picture.size;
    const int bw = picture.blockEdge;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(g.square(), Qt::white);

    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const PictureCell& c = picture.at(x, y);
            QColor shade = shadeOf(c.highlights);
            if (!shade.isValid() && picture.diagonal && (x == y || x + y == n - 1)) shade = kDiagonalShade;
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
                painter.setPen(error ? kErrorColour : c.given ? kGivenColour : kEntryColour);
                glyphsFor(picture.kind, valuePixels, c.given).draw(painter, rect, c.value);
            } else if (c.marks != 0 && markPixels >= kSmallestMarkPixels) {
                painter.setPen(kMarkColour);
                Glyphs& glyphs = glyphsFor(picture.kind, markPixels, false);
                forEachValue(c.marks, [&](int v) {
                    if (v >= n) return;
                    const QRectF mark(rect.left() + (v % bw) * markCell, rect.top() + (v / bw) * markCell, markCell, markCell);
                    if (holds(c.proofMarks, v)) painter.fillRect(mark, kProofMarkShade);
                    painter.setPen(holds(c.removedMarks, v) ? kRemovedMarkColour : kMarkColour);
                    glyphs.draw(painter, mark, v);
                    if (holds(c.removedMarks, v)) painter.drawLine(mark.bottomLeft(), mark.topRight());
                });
            }
        }

    painter.setBrush(Qt::NoBrush);
    QPen thin(QColor(120, 120, 120));
    thin.setWidthF(g.thinLine());
    painter.setPen(thin);
    for (int k = 1; k < n; ++k) {
        if (k % bw == 0) continue;
        painter.drawLine(QPointF(g.lineX(k), g.lineY(0)), QPointF(g.lineX(k), g.lineY(n)));
        painter.drawLine(QPointF(g.lineX(0), g.lineY(k)), QPointF(g.lineX(n), g.lineY(k)));
    }
    QPen bold(Qt::black);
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

#include "sheet/board_painter.hpp"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "board/value_chars.hpp"

namespace rastrix::sheet {

namespace {

// Marks whose capitals would be lower than this are not legible and are left out.
constexpr double kSmallestMarkCap = 3.5;

// The value characters of a kind laid out once per font: drawing a prepared text is much
// cheaper than laying out a string, which counts on a 25 x 25 board full of marks.
class Glyphs {
public:
    Glyphs(Kind kind, const QFont& font) : font_(font) {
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

    // Draws value v centred in rect from a picture made once per colour: a 25 x 25 board holds
    // up to 15 625 marks, and copying a small picture is cheaper than drawing text. Only on a
    // painter that neither scales nor turns; elsewhere as text.
    void drawPicture(QPainter& painter, const QRectF& rect, int v, const QColor& colour) {
        if (painter.transform().type() > QTransform::TxTranslate) {
            painter.setPen(colour);
            draw(painter, rect, v);
            return;
        }
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        auto& pictures = pictures_[std::make_pair(colour.rgba(), ratio)];
        QPixmap& picture = at(pictures, v);
        if (picture.isNull()) picture = pictureOf(v, colour, ratio);
        const QSizeF size = picture.deviceIndependentSize();
        painter.drawPixmap(QPointF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2), picture);
    }

private:
    QPixmap pictureOf(int v, const QColor& colour, qreal ratio) {
        QStaticText& text = at(texts_, v);
        const QSizeF size = text.size();
        QPixmap picture(std::max(1, static_cast<int>(std::ceil(size.width() * ratio))),
                        std::max(1, static_cast<int>(std::ceil(size.height() * ratio))));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setFont(font_);
        p.setPen(colour);
        p.drawStaticText(QPointF(0, 0), text);
        return picture;
    }

    QFont font_;
    std::map<std::pair<QRgb, qreal>, std::array<QPixmap, MaxVal + 1>> pictures_;
    std::array<QStaticText, MaxVal + 1> texts_;
    std::array<bool, MaxVal + 1> prepared_{};
};

// Glyphs per kind, size and weight. The window repaints at a few sizes only; the cache is
// cleared once it grows past a bound.
Glyphs& glyphsFor(Kind kind, const QFont& font) {
    using Key = std::tuple<int, int, bool>;
    static std::map<Key, Glyphs> cache;
    const Key key{static_cast<int>(kind), font.pixelSize(), font.bold()};
    auto found = cache.find(key);
    if (found == cache.end()) {
        if (cache.size() > 64) cache.clear();
        found = cache.emplace(key, Glyphs(kind, font)).first;
    }
    return found->second;
}

QFont valueFont(double cellSize, bool bold) {
    QFont font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellSize * 0.62))));
    font.setBold(bold);
    return font;
}

// The cap height wanted for marks in a mark cell (cell / block edge) of this edge: six tenths
// of it, but on small mark cells up to 7.2 px as long as that stays within 85 % of it, so that
// the marks of a 25 x 25 board stay readable at the cost of their spacing.
double markCapWanted(double markCell) { return std::max(0.6 * markCell, std::min(7.2, 0.85 * markCell)); }

// The smallest pixel size whose capitals reach `cap`, for the machine's default font; found once
// per wanted height (in tenths of a pixel).
int pixelSizeForCap(double cap) {
    static std::map<int, int> found;
    const int key = static_cast<int>(std::lround(cap * 10));
    if (const auto it = found.find(key); it != found.end()) return it->second;
    QFont font;
    int pixels = std::max(1, static_cast<int>(std::floor(cap)));
    for (; pixels < 4 * cap + 4; ++pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).capHeight() >= cap) break;
    }
    if (found.size() > 256) found.clear();
    found.emplace(key, pixels);
    return pixels;
}

QColor shadeOf(const BoardColours& colours, unsigned highlights) {
    if (highlights & kWrong) return colours.wrong;
    if (highlights & kClash) return colours.clash;
    if (highlights & kHint) return colours.hint;
    if (highlights & kSelected) return colours.selected;
    if (highlights & kHintArea) return colours.hintArea;
    if (highlights & kSameValue) return colours.sameValue;
    if (highlights & kHouse) return colours.house;
    return {};
}

// A frame inside the selected cell, so that the selection shows also on a clash or a wrong
// entry, whose shade wins.
void drawSelectionFrames(QPainter& painter, const BoardGeometry& g, const BoardPicture& picture, const BoardColours& colours) {
    QPen frame(colours.selectionFrame);
    const double width = std::max(2.0, g.cellSize() / 14);
    frame.setWidthF(width);
    frame.setJoinStyle(Qt::MiterJoin);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    for (int y = 0; y < picture.size; ++y)
        for (int x = 0; x < picture.size; ++x)
            if (picture.at(x, y).highlights & kSelected)
                painter.drawRect(g.cellRect(x, y).adjusted(width, width, -width, -width));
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
            QColor shade = shadeOf(colours, c.highlights);
            if (!shade.isValid() && picture.diagonal && (x == y || x + y == n - 1)) shade = colours.diagonal;
            if (shade.isValid()) painter.fillRect(g.cellRect(x, y), shade);
        }

    const double cell = g.cellSize();
    const double markCell = cell / bw;
    const std::optional<QFont> marks = markFont(cell, bw);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const PictureCell& c = picture.at(x, y);
            const QRectF rect = g.cellRect(x, y);
            if (c.value >= 0) {
                const bool error = (c.highlights & (kClash | kWrong)) != 0;
                painter.setPen(error ? colours.error : c.given ? colours.given : colours.entry);
                glyphsFor(picture.kind, valueFont(cell, c.given)).draw(painter, rect, c.value);
            } else if (c.marks != 0 && marks) {
                painter.setPen(colours.mark);
                Glyphs& glyphs = glyphsFor(picture.kind, *marks);
                forEachValue(c.marks, [&](int v) {
                    if (v >= n) return;
                    const QRectF mark(rect.left() + (v % bw) * markCell, rect.top() + (v / bw) * markCell, markCell, markCell);
                    const bool lit = v == picture.markedValue;
                    const bool removed = holds(c.removedMarks, v);
                    if (holds(c.proofMarks, v)) painter.fillRect(mark, colours.proofMarkGround);
                    else if (lit) painter.fillRect(mark, colours.markOfValueGround);
                    const QColor colour = removed ? colours.error : lit ? colours.markOfValue : colours.mark;
                    glyphs.drawPicture(painter, mark, v, colour);
                    if (removed) {
                        painter.setPen(colour);
                        painter.drawLine(mark.bottomLeft(), mark.topRight());
                    }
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
    drawSelectionFrames(painter, g, picture, colours);
    painter.restore();
}

std::optional<QFont> markFont(double cellSize, int blockEdge) {
    const double cap = markCapWanted(cellSize / std::max(1, blockEdge));
    if (cap < kSmallestMarkCap) return std::nullopt;
    QFont font;
    font.setPixelSize(pixelSizeForCap(cap));
    return font;
}

BoardPicture BoardPicture::givensOf(const Board& board) {
    BoardPicture picture;
    picture.kind = board.kind();
    picture.diagonal = board.Diagonale;
    picture.size = board.size();
    picture.blockEdge = board.BW();
    picture.cells.assign(toSize(picture.size * picture.size), PictureCell{});
    for (int y = 0; y < picture.size; ++y)
        for (int x = 0; x < picture.size; ++x)
            if (board.isFilled(x, y)) picture.at(x, y) = PictureCell{board.Arr[x][y].Value, true, 0, kPlain};
    return picture;
}

}  // namespace rastrix::sheet

#include "sheet/puzzle_pages.hpp"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "files/text_file.hpp"
#include "sheet/board_geometry.hpp"
#include "sheet/board_painter.hpp"

namespace rastrix::sheet {

namespace {

constexpr double kMarginShare = 0.06;   // of the page width, on every side
constexpr double kCaptionShare = 0.09;  // of a slot's height
constexpr double kGapShare = 0.06;      // of a slot's width, between neighbouring boards

}  // namespace

int boardsPerPage(Kind kind) { return kind == Kind::Sudoku ? 6 : kind == Kind::Tetradoku ? 2 : 1; }
int boardColumns(Kind kind) { return kind == Kind::Sudoku ? 2 : 1; }

SlotPlace slotPlace(const QRectF& page, Kind kind, int slot) {
    const double margin = page.width() * kMarginShare;
    const QRectF inner = page.adjusted(margin, margin, -margin, -margin);
    const int columns = boardColumns(kind);
    const int rows = boardsPerPage(kind) / columns;
    const double w = inner.width() / columns;
    const double h = inner.height() / rows;
    const QRectF cell(inner.left() + (slot % columns) * w, inner.top() + (slot / columns) * h, w, h);
    const double gap = w * kGapShare;
    const QRectF padded = cell.adjusted(gap / 2, gap / 2, -gap / 2, -gap / 2);
    const double captionHeight = padded.height() * kCaptionShare;
    return {QRectF(padded.left(), padded.top(), padded.width(), captionHeight),
            padded.adjusted(0, captionHeight, 0, 0)};
}

std::vector<SheetPlace> placeBoards(const std::vector<SheetBoard>& boards) {
    std::vector<SheetPlace> places;
    places.reserve(boards.size());
    int page = -1;
    int slot = 0;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const Kind kind = boards[i].picture.kind;
        const bool newPage = i == 0 || boards[i].startsPage || kind != boards[i - 1].picture.kind || slot + 1 >= boardsPerPage(kind);
        if (newPage) {
            ++page;
            slot = 0;
        } else {
            ++slot;
        }
        places.push_back({page, slot});
    }
    return places;
}

void drawSheets(QPagedPaintDevice& device, const std::vector<SheetBoard>& boards) {
    QPainter painter(&device);
    const QRectF page(0, 0, device.width(), device.height());
    const std::vector<SheetPlace> places = placeBoards(boards);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (i > 0 && places[i].page != places[i - 1].page) device.newPage();
        const SheetBoard& board = boards[i];
        const SlotPlace place = slotPlace(page, board.picture.kind, places[i].slot);
        const BoardGeometry geometry(place.board, board.picture.size);
        drawBoard(painter, geometry, board.picture);
        QFont font;
        font.setPixelSize(std::max(1, static_cast<int>(place.caption.height() * 0.5)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF captionOverBoard(geometry.square().left(), place.caption.top(), geometry.square().width(),
                                      place.caption.height() + (geometry.square().top() - place.board.top()));
        painter.drawText(captionOverBoard.adjusted(0, 0, 0, -place.caption.height() * 0.15),
                         Qt::AlignLeft | Qt::AlignBottom, board.caption);
    }
}

bool writePdf(const std::string& path, const std::vector<SheetBoard>& boards, std::string& error) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QStringLiteral("Rastrix"));
        writer.setTitle(QStringLiteral("Rätsel"));
        drawSheets(writer, boards);
    }
    return writeFileData(path, bytes.toStdString(), error);
}

}  // namespace rastrix::sheet

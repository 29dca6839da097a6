#pragma once
// Puzzle sheets on A4 pages: six 9 x 9, two 16 x 16 or one 25 x 25 board per page, each with
// its caption above it. A change of kind starts a new page.

#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "sheet/board_picture.hpp"

class QPagedPaintDevice;

namespace rastrix::sheet {

struct SheetBoard {
    QString caption;  // e.g. "Rätsel #3 – leicht"
    BoardPicture picture;
    bool startsPage = false;  // begins a new page even when the last one has room
};

// Boards per page and their columns for a kind.
int boardsPerPage(Kind kind);
int boardColumns(Kind kind);

// The page's area for board `slot` (0 .. boardsPerPage - 1) and its caption, inside a page
// of the given size (device units); the board is drawn in the square that fits the board area.
struct SlotPlace {
    QRectF caption;
    QRectF board;
};
SlotPlace slotPlace(const QRectF& page, Kind kind, int slot);

// Where each board goes: its page (0-based) and slot.
struct SheetPlace {
    int page;
    int slot;
};
std::vector<SheetPlace> placeBoards(const std::vector<SheetBoard>& boards);

// Draws the boards on the device, one new page after another; the device's page must be A4.
void drawSheets(QPagedPaintDevice& device, const std::vector<SheetBoard>& boards);

// Writes the boards as a PDF file of A4 pages: to a temporary name beside the file first,
// renamed into place when complete. False with the reason in `error` when it cannot be written.
bool writePdf(const std::string& path, const std::vector<SheetBoard>& boards, std::string& error);

// The resolution of the PDF pages: device units per inch.
inline constexpr int kPdfResolution = 300;

}  // namespace rastrix::sheet

#include "sheet/sheet_boards.hpp"

namespace rastrix::sheet {

QString puzzleCaption(const CollectedPuzzle& puzzle) {
    return QStringLiteral("Rätsel #%1 – %2")
        .arg(puzzle.number)
        .arg(QString::fromStdString(ladder::ratingText(puzzle.rating)));
}

std::vector<SheetBoard> sheetBoards(const std::vector<CollectedPuzzle>& puzzles, bool withSolutions) {
    std::vector<SheetBoard> boards;
    for (const CollectedPuzzle& puzzle : puzzles)
        boards.push_back({puzzleCaption(puzzle), BoardPicture::givensOf(puzzle.givens)});
    if (!withSolutions) return boards;
    bool first = true;
    for (const CollectedPuzzle& puzzle : puzzles) {
        BoardPicture picture = BoardPicture::givensOf(puzzle.givens);
        const QString number = QString::number(puzzle.number);
        if (!puzzle.solution) {
            boards.push_back({QStringLiteral("Rätsel #%1 – keine Lösung").arg(number), picture, first});
        } else {
            for (int y = 0; y < picture.size; ++y)
                for (int x = 0; x < picture.size; ++x)
                    if (picture.at(x, y).value < 0) picture.at(x, y).value = puzzle.solution->Arr[x][y].Value;
            boards.push_back({QStringLiteral("Lösung zu Rätsel #%1").arg(number), picture, first});
        }
        first = false;
    }
    return boards;
}

}  // namespace rastrix::sheet

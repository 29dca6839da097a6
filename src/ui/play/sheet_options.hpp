#pragma once
// What a print or a PDF covers: the puzzle on hand or the whole list, with or without the
// solutions on further pages. Asked in a small dialog before the printer or file dialog.

#include <optional>

class QPrinter;
class QWidget;

namespace rastrix::ui {

struct SheetChoice {
    bool wholeList = false;
    bool withSolutions = false;
};

// The dialog; "Ganze Liste" can be checked only when a list is open. Nothing when cancelled.
std::optional<SheetChoice> askSheetChoice(QWidget* parent, bool listOpen);

// The toolkit's print dialog for the printer, set to A4 first; false when cancelled.
bool askPrinter(QPrinter& printer, QWidget* parent);

}  // namespace rastrix::ui

#pragma once
// The menu of a right-click on a cell: the values the rules still allow there, to enter, and the
// same values as marks to toggle ("Notiz" submenu, the cell's marks checked).

#include <QPoint>
#include <optional>

#include "board/bits.hpp"
#include "board/kinds.hpp"

class QWidget;

namespace rastrix::ui {

struct ValueChoice {
    int value;
    bool asMark;
};

// Opens the menu at the global position and waits for the choice; nothing when it is closed
// without one or no value is allowed.
std::optional<ValueChoice> askCellValue(QWidget* parent, const QPoint& globalPos, Kind kind, Mask allowed, Mask marks);

}  // namespace rastrix::ui

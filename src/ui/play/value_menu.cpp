/*
 * Offers the allowed values of a cell in a popup menu, to enter directly or, in a submenu, to
 * toggle as a mark. Both sets of actions write into one local `choice`, returned once the menu
 * closes. Nothing on the board changes here; the caller applies the choice.
 */
#include "ui/play/value_menu.hpp"

#include <QAction>
#include <QMenu>

#include "board/value_chars.hpp"

namespace rastrix::ui {

std::optional<ValueChoice> askCellValue(QWidget* parent, const QPoint& globalPos, Kind kind, Mask allowed, Mask marks) {
    if (allowed == 0) return std::nullopt;
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("cellValueMenu"));
    QMenu* markMenu = nullptr;
    std::optional<ValueChoice> choice;
    forEachValue(allowed, [&](int v) {
        const QString text(QLatin1Char(valueChar(kind, v)));
        QAction* enter = menu.addAction(text);
        enter->setObjectName(QStringLiteral("enterValue_%1").arg(text));
        // `v` is captured by value because it ends with this callback, while `choice` outlives the
        // menu's `exec`.
        QObject::connect(enter, &QAction::triggered, &menu, [&choice, v] { choice = ValueChoice{v, false}; });
    });
    menu.addSeparator();
    markMenu = menu.addMenu(QStringLiteral("Notiz"));
    markMenu->setObjectName(QStringLiteral("cellMarkMenu"));
    forEachValue(allowed, [&](int v) {
        const QString text(QLatin1Char(valueChar(kind, v)));
        QAction* mark = markMenu->addAction(text);
        mark->setObjectName(QStringLiteral("toggleMark_%1").arg(text));
        mark->setCheckable(true);
        mark->setChecked((marks & bitOf(v)) != 0);
        QObject::connect(mark, &QAction::triggered, &menu, [&choice, v] { choice = ValueChoice{v, true}; });
    });
    // Blocks until the menu closes; if it is dismissed, no action fires and `choice` stays empty.
    menu.exec(globalPos);
    return choice;
}

}  // namespace rastrix::ui

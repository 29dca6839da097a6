/*
 * Builds one button per value of a kind and reports clicks on them as signals carrying the value,
 * counted from 0. A left click comes through the button's clicked signal, a right press through
 * the event filter. Both rely on buttons_ being indexed by value.
 */
#include "ui/play/value_palette.hpp"

#include <QGridLayout>
#include <QMouseEvent>
#include <QToolButton>

#include "board/value_chars.hpp"

namespace rastrix::ui {

namespace {
constexpr int kButtonEdge = 30;  // pixels: room for a bold capital at the default font size
}

ValuePalette::ValuePalette(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("valuePalette"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(2);
    showValuesOf(Kind::Sudoku);
}

void ValuePalette::showValuesOf(Kind kind) {
    // The test for emptiness lets the constructor's call through, as kind_ already starts as
    // Sudoku.
    if (kind == kind_ && !buttons_.empty()) return;
    kind_ = kind;
    for (QToolButton* b : buttons_) delete b;
    buttons_.clear();
    const KindFacts& f = facts(kind);
    for (int v = 0; v < f.edge; ++v) {
        const QString text(QLatin1Char(valueChar(kind, v)));
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("paletteValue_%1").arg(text));
        b->setText(text);
        b->setFixedSize(kButtonEdge, kButtonEdge);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setToolTip(QStringLiteral("%1 eintragen (Klick) oder als Notiz an/aus (Rechtsklick)").arg(text));
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, v] { emit valueChosen(v); });
        // Row by row: with a block edge of 3, v = 5 lands in row 1, column 2.
        grid_->addWidget(b, v / f.blockEdge, v % f.blockEdge);
        buttons_.push_back(b);
    }
    // Tab goes through the values in order.
    for (std::size_t i = 1; i < buttons_.size(); ++i) setTabOrder(buttons_[i - 1], buttons_[i]);
}

bool ValuePalette::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        for (std::size_t v = 0; v < buttons_.size(); ++v)
            if (buttons_[v] == watched) {
                emit markChosen(static_cast<int>(v));
                // Taking the event here keeps the button itself from seeing the right press.
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rastrix::ui

#pragma once
// The kind's values as buttons beside the board, a block's square of them: a click enters the
// value in the selected cell, a right-click toggles its mark. Every button is reached with Tab.

#include <QWidget>
#include <vector>

#include "board/kinds.hpp"

class QGridLayout;
class QToolButton;

namespace rastrix::ui {

class ValuePalette : public QWidget {
    Q_OBJECT
public:
    explicit ValuePalette(QWidget* parent = nullptr);

    // One button per value of the kind, laid out as the kind's block.
    void showValuesOf(Kind kind);
    Kind kind() const { return kind_; }
    QToolButton* button(int value) const { return buttons_.at(static_cast<std::size_t>(value)); }
    int count() const { return static_cast<int>(buttons_.size()); }

signals:
    void valueChosen(int value);
    void markChosen(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Kind kind_ = Kind::Sudoku;
    QGridLayout* grid_;
    std::vector<QToolButton*> buttons_;
};

}  // namespace rastrix::ui

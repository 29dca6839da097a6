#include "ui/play/play_window_size.hpp"

#include <algorithm>
#include <array>

namespace rastrix::ui {

namespace {

struct KindWindow {
    Kind kind;
    QSize wanted;  // chosen so that marks reach the cap heights the window tests ask for
};

// 9 x 9: the window's first size, where marks are over 10 px tall. 16 x 16: cells of about
// 44 px. 25 x 25: as tall as a 1920 x 1080 screen allows, the controls beside the board.
constexpr std::array<KindWindow, 3> kKindWindows{{
    {Kind::Sudoku, QSize(620, 700)},
    {Kind::Tetradoku, QSize(880, 960)},
    {Kind::Pentadoku, QSize(1200, 1000)},
}};

// Room left for the window's frame and title bar.
constexpr QSize kFrameAllowance(16, 40);

}  // namespace

bool controlsBesideBoard(Kind kind) { return kind == Kind::Pentadoku; }

QSize playWindowSize(Kind kind, const QSize& available) {
    QSize wanted = kKindWindows.front().wanted;
    for (const KindWindow& k : kKindWindows)
        if (k.kind == kind) wanted = k.wanted;
    const QSize room = available - kFrameAllowance;
    return {std::clamp(room.width(), 320, wanted.width()), std::clamp(room.height(), 320, wanted.height())};
}

}  // namespace rastrix::ui

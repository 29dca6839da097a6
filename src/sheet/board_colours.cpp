/*
 * Supplies the two colour sets for drawing a board and picks one from the brightness of a
 * background. The choice runs from boardColoursOn through isDarkColour to relativeLuminance, which
 * linearises each channel before weighting it. contrastRatio builds on the same luminance to
 * compare two colours.
 */
#include "sheet/board_colours.hpp"

#include <algorithm>
#include <cmath>

namespace rastrix::sheet {

// Chosen by the contrast each value and mark colour keeps against every cell shade of its set
// (at least 5 : 1, above the 4.5 : 1 minimum, for every pair).
const BoardColours& BoardColours::light() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. The initialisers have to follow the order in which BoardColours declares its
    // fields.
    static const BoardColours colours{
        .paper = QColor(255, 255, 255),
        .given = QColor(0, 0, 0),
        .entry = QColor(26, 79, 160),
        .error = QColor(176, 0, 0),
        .mark = QColor(80, 80, 80),
        .markOfValue = QColor(150, 55, 0),
        .markOfValueGround = QColor(255, 236, 170),
        .diagonal = QColor(232, 232, 232),
        .selected = QColor(200, 222, 250),
        .selectionFrame = QColor(30, 90, 200),
        .house = QColor(232, 240, 252),
        .sameValue = QColor(255, 236, 170),
        .hint = QColor(196, 238, 196),
        .hintArea = QColor(232, 246, 222),
        .proofMarkGround = QColor(180, 228, 180),
        .clash = QColor(250, 210, 210),
        .wrong = QColor(255, 226, 190),
        .thinLine = QColor(120, 120, 120),
        .boldLine = QColor(0, 0, 0),
    };
    return colours;
}

const BoardColours& BoardColours::dark() {
    static const BoardColours colours{
        .paper = QColor(30, 30, 30),
        .given = QColor(240, 240, 240),
        .entry = QColor(150, 196, 255),
        .error = QColor(255, 150, 150),
        .mark = QColor(190, 190, 190),
        .markOfValue = QColor(255, 200, 90),
        .markOfValueGround = QColor(60, 50, 20),
        .diagonal = QColor(48, 48, 48),
        .selected = QColor(36, 56, 92),
        .selectionFrame = QColor(120, 170, 255),
        .house = QColor(40, 46, 58),
        .sameValue = QColor(70, 58, 14),
        .hint = QColor(24, 66, 34),
        .hintArea = QColor(32, 52, 32),
        .proofMarkGround = QColor(25, 75, 35),
        .clash = QColor(88, 26, 26),
        .wrong = QColor(86, 52, 14),
        .thinLine = QColor(100, 100, 100),
        .boldLine = QColor(200, 200, 200),
    };
    return colours;
}

namespace {

// Undoes the sRGB gamma of a channel in 0 .. 1: a straight line near black, a power curve above
// it.
double linearChannel(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const QColor& colour) {
    // Converted first, since a QColor may hold another colour model such as HSV. The three weights
    // add up to 1, so a grey has the luminance of its single linearised channel.
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Taking the larger luminance first makes the order of the arguments irrelevant. The 0.05
    // keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black and white contrast equally with a luminance of about 0.18: darker than that, white
// text reads better.
bool isDarkColour(const QColor& colour) { return relativeLuminance(colour) < 0.18; }

// A background of (30, 30, 30) has a luminance of about 0.013 and gets the dark set.
const BoardColours& boardColoursOn(const QColor& background) {
    return isDarkColour(background) ? BoardColours::dark() : BoardColours::light();
}

}  // namespace rastrix::sheet

#include "ui/board_view_font.hpp"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

#include "board/kinds.hpp"

namespace rastrix::ui {

namespace {

constexpr int kPixelSize = 13;
// The 25 x 25 view: 25 rows and 4 separators, each 29 characters wide.
constexpr int kLongestViewLines = facts(Kind::Pentadoku).viewLines();
constexpr int kLongestViewWidth = facts(Kind::Pentadoku).edge + facts(Kind::Pentadoku).blockEdge - 1;

// The values of the three kinds, the bars, the separators and the blank of an empty cell.
const QString kViewCharacters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXY|-x ");

QFont fontOfFamily(const QString& family) {
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(kPixelSize);
    return font;
}

qreal evenAdvance(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(kViewCharacters.front());
    const bool even = std::all_of(kViewCharacters.begin(), kViewCharacters.end(),
                                  [&](QChar c) { return metrics.horizontalAdvance(c) == advance; });
    return even ? advance : 0;
}

// A plain text box gives each line the font's ascent and descent and a positive leading, never
// less, rounded up to whole pixels.
int lineHeight(const QFont& font) {
    QTextLayout layout(kViewCharacters, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return qCeil(line.ascent() + line.descent() + std::max<qreal>(line.leading(), 0));
}

bool showsTheLongestViewWhole(const QFont& font, QSize room) {
    const qreal advance = evenAdvance(font);
    return advance > 0 && kLongestViewWidth * advance <= room.width() &&
           kLongestViewLines * lineHeight(font) <= room.height();
}

}  // namespace

QFont boardViewFont(QSize room) {
    const QStringList installed = QFontDatabase::families();
    const QString systemFixed = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    QStringList candidates = {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), systemFixed};
    candidates.append(installed);
    for (const QString& family : std::as_const(candidates)) {
        if (!installed.contains(family) || !QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin)) continue;
        const QFont font = fontOfFamily(family);
        if (QFontInfo(font).family() == family && showsTheLongestViewWhole(font, room)) return font;
    }
    return fontOfFamily(systemFixed);
}

QFont grownBoardViewFont(QFont font, double factor) {
    font.setPixelSize(std::max(kPixelSize, static_cast<int>(kPixelSize * factor)));
    return font;
}

}  // namespace rastrix::ui

// The board view in the memo: columns that line up, every line of every kind in sight without
// scrolling, and text that can be read while the memo is disabled.

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>
#include <cmath>

#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// Every character that a board view can hold: the values of the three kinds, the bars, the
// separators and the blank of an empty cell.
const QString kViewCharacters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXY|-x ");

// The relative luminance of a colour and the contrast ratio of two, as accessibility
// guidelines define them.
double luminance(QRgb rgb) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast between the most common colour of the picture, its background, and the colour
// that stands out most from it, the text.
double textContrast(const QImage& picture) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), background = it.key();
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) best = std::max(best, contrast(it.key(), background));
    return best;
}

}  // namespace

class BoardViewTest : public QObject {
    Q_OBJECT
private slots:
    void memoFontGivesEveryCharacterOfTheViewsTheSameAdvance() {
        Window w;
        const QFont font = w.form.Memo1->font();
        QCOMPARE(font.pixelSize(), 13);
        const QFontMetricsF metrics(font);
        const qreal advance = metrics.horizontalAdvance(kViewCharacters.front());
        QVERIFY(advance > 0);
        for (const QChar c : kViewCharacters)
            QVERIFY2(metrics.horizontalAdvance(c) == advance, qPrintable(QStringLiteral("'%1' in %2").arg(c).arg(QFontInfo(font).family())));

        // Courier New, or Liberation Mono with the same metrics, wherever one is installed.
        const QStringList installed = QFontDatabase::families();
        if (installed.contains(QStringLiteral("Courier New")) || installed.contains(QStringLiteral("Liberation Mono")))
            QVERIFY2(QStringList({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}).contains(QFontInfo(font).family()),
                     qPrintable(QFontInfo(font).family()));
    }

    void wholeBoardOfEveryKindFitsTheMemo_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("width");
        QTest::newRow("9 x 9") << example("sudoku.txt") << 11 << 11;
        QTest::newRow("16 x 16") << example("tetradoku.txt") << 19 << 19;
        QTest::newRow("25 x 25") << example("pentadoku.txt") << 29 << 29;
    }

    void wholeBoardOfEveryKindFitsTheMemo() {
        QFETCH(QString, file);
        QFETCH(int, lines);
        QFETCH(int, width);
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.open(file);
        QCoreApplication::processEvents();

        QPlainTextEdit* memo = w.form.Memo1;
        QCOMPARE(memo->geometry(), QRect(8, 8, 264, 512));
        QCOMPARE(memo->document()->blockCount(), lines);
        QCOMPARE(memo->document()->lastBlock().text().size(), width);
        QVERIFY(!memo->horizontalScrollBar()->isVisible());
        QVERIFY(!memo->verticalScrollBar()->isVisible());

        const QRect viewport = memo->viewport()->rect();
        const QRect first = memo->cursorRect(QTextCursor(memo->document()->firstBlock()));
        QTextCursor endOfLast(memo->document()->lastBlock());
        endOfLast.movePosition(QTextCursor::EndOfBlock);
        const QRect last = memo->cursorRect(endOfLast);
        QVERIFY2(viewport.contains(first), qPrintable(QStringLiteral("first line at %1").arg(first.top())));
        QVERIFY2(viewport.contains(last), qPrintable(QStringLiteral("last line %1..%2, right end %3, viewport %4 x %5")
                                                         .arg(last.top())
                                                         .arg(last.bottom())
                                                         .arg(last.right())
                                                         .arg(viewport.width())
                                                         .arg(viewport.height())));
    }

    // Disabled until "Schreibschutz aus" is checked, the memo still draws the board as text to
    // be read: at least 4.5 : 1 against its background.
    void boardTextIsReadableWhileTheMemoIsDisabled() {
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.open(example("pentadoku.txt"));
        QCoreApplication::processEvents();
        QVERIFY(!w.form.Memo1->isEnabled());
        QVERIFY(w.form.Memo1->isReadOnly());

        const QImage picture = w.form.Memo1->viewport()->grab().toImage();
        const double ratio = textContrast(picture);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("contrast %1 : 1").arg(ratio)));

        w.form.ChB_SaveProtection->setChecked(true);
        QVERIFY(w.form.Memo1->isEnabled());
        QVERIFY(w.form.Memo1->isReadOnly());
        w.form.ChB_SaveProtection->setChecked(false);
        QVERIFY(!w.form.Memo1->isEnabled());
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(BoardViewTest)
#include "board_view_test.moc"

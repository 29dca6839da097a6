// Every screen: both windows lie wholly on the screen the test runs on, with no control cut off
// (CTest runs this class also at scale 2 on 1920 x 1200 and at scale 1 on 1366 x 768); where a
// window goes on screens of given sizes; and the main window growing with its lists.

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QtTest>

#include "play_fixture.hpp"
#include "ui/help_window.hpp"
#include "ui/screen_fit.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// The available geometry leaves out areas the desktop reserves, such as a task bar, so it can be
// smaller than the screen itself.
QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Every shown control lies inside the window's own area, at least as large as it needs.
QStringList cutOffControls(QWidget* window, bool layoutSized) {
    // Collects a name and place for each offending control instead of returning a bool, so that a
    // failed comparison with an empty list tells which control is at fault.
    QStringList cut;
    const QRect inside = window->rect();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // isVisibleTo skips controls that would stay hidden even with the window shown. Child
        // widgets that are windows of their own are skipped too, as they need not lie inside this
        // one.
        if (!control->isVisibleTo(window) || control->isWindow()) continue;
        // The search also finds nested controls, whose own positions are relative to their
        // parents, so each is mapped to the window's coordinates first.
        const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
        const QSize needed = control->minimumSizeHint();
        // The size is checked only for buttons and labels, and only where layoutSized is set; the
        // main window's controls have fixed places and are tested for position alone. An invalid
        // hint means that the control names no minimum.
        const bool tooSmall = layoutSized && (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) &&
                              needed.isValid() && (control->width() < needed.width() || control->height() < needed.height());
        if (!inside.contains(place) || tooSmall)
            cut.append(QStringLiteral("%1 %2,%3 %4x%5").arg(control->objectName(), QString::number(place.x()),
                                                             QString::number(place.y()), QString::number(place.width()),
                                                             QString::number(place.height())));
    }
    return cut;
}

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UserDataFolder> userData_;

private slots:
    void init() { userData_ = std::make_unique<UserDataFolder>(); }
    void cleanup() { userData_.reset(); }

    void bothWindowsLieOnTheScreen() {
        // Logged because the class runs at several scales and screen sizes, and the output should
        // show which one a failure belongs to.
        qInfo("screen %dx%d available at scale %s", available().width(), available().height(),
              qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR").constData());
        Window w;
        w.form.show();
        // The frame's size is reliable only once the window system has shown the window, so the
        // wait comes before frameGeometry is read.
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QVERIFY2(available().contains(w.form.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
            .arg(w.form.frameGeometry().x()).arg(w.form.frameGeometry().y()).arg(w.form.frameGeometry().width()).arg(w.form.frameGeometry().height())));
        // The controls sit at their places in the client area, which is shown whole.
        QWidget* client = w.form.findChild<QWidget*>(QStringLiteral("client"));
        QVERIFY(client);
        // The visible region is clipped by the parent widgets, so it equals the client's own
        // rectangle only if nothing of it is cut off.
        QCOMPARE(client->visibleRegion().boundingRect(), client->rect());
        QCOMPARE(cutOffControls(client, false), QStringList());

        w.form.MenuSpielenBrett->trigger();
        ui::PlayWindow* play = w.form.playWindow();
        QVERIFY(play && QTest::qWaitForWindowExposed(play));
        // Retried rather than checked once, as the window may still be moved or resized after it
        // is first exposed.
        QTRY_VERIFY(available().contains(play->frameGeometry()));
        QCOMPARE(cutOffControls(play, true), QStringList());
        // The board is neither a button nor a label, so cutOffControls does not compare its size
        // with its minimum.
        QVERIFY(play->board->width() >= play->board->minimumSizeHint().width());
        QVERIFY(play->board->height() >= play->board->minimumSizeHint().height());

        // Left taller than the screen and beyond its edge, it comes back whole when shown again.
        play->hide();
        // The left edge lies 300 short of the right end of the available area, so 400 of the 700
        // stick out beyond it.
        play->setGeometry(QRect(available().topLeft() + QPoint(available().width() - 300, 50), QSize(700, 1000)));
        w.form.MenuSpielenBrett->trigger();
        QTRY_VERIFY(available().contains(play->frameGeometry()));
        QCOMPARE(cutOffControls(play, true), QStringList());

        w.form.MenuHelp->trigger();
        QVERIFY(w.form.helpWindow() && QTest::qWaitForWindowExposed(w.form.helpWindow()));
        QTRY_VERIFY(available().contains(w.form.helpWindow()->frameGeometry()));
    }

    void windowsAreFittedToScreensOfEverySize_data() {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("fitted");
        // The board window as it starts (620 x 700), and the main window.
        QTest::newRow("fits as it is") << QRect(100, 100, 620, 700) << QSize(300, 400) << QRect(0, 0, 1920, 1080)
                                       << QRect(100, 100, 620, 700);
        // The frame takes 37 above and 4 below, which leaves 736 - 37 - 4 = 695 of the height: the
        // window moves up to 37 and also loses 5.
        QTest::newRow("moved up on 1366 x 768") << QRect(100, 100, 620, 700) << QSize(300, 400) << QRect(0, 0, 1366, 768 - 32)
                                                << QRect(100, 37, 620, 695);
        // At scale 2 the screen counts 960 x 600 logical pixels, and 600 - 37 - 4 gives the height
        // of 559.
        QTest::newRow("shrunk at scale 2 on 1920 x 1200") << QRect(100, 100, 620, 700) << QSize(300, 400) << QRect(0, 0, 960, 600)
                                                           << QRect(100, 37, 620, 559);
        QTest::newRow("moved left and up") << QRect(1500, 900, 843, 580) << QSize(843, 580) << QRect(0, 0, 1366, 768)
                                           << QRect(1366 - 4 - 843, 768 - 4 - 580, 843, 580);
        // The screen starts at x = 1920, so the window moves to 1920 + 4 to keep its left frame on
        // it; y = 100 already fits.
        QTest::newRow("second screen") << QRect(100, 100, 620, 700) << QSize(300, 400) << QRect(1920, 0, 1280, 1024)
                                       << QRect(1924, 100, 620, 700);
        // Only 792 x 559 is free inside the frame, less than the minimum. The minimum wins, and
        // the window stays at the top left, reaching past the right and bottom edges.
        QTest::newRow("never below its minimum") << QRect(0, 0, 843, 580) << QSize(843, 580) << QRect(0, 0, 800, 600)
                                                 << QRect(4, 37, 843, 580);
    }
    void windowsAreFittedToScreensOfEverySize() {
        QFETCH(QRect, wanted);
        QFETCH(QSize, minimum);
        QFETCH(QRect, screen);
        QFETCH(QRect, fitted);
        // The margins are the frame's left, top, right and bottom. Both the wanted and the fitted
        // rectangle exclude the frame, which is why a fitted window starts at 4, 37 at the
        // earliest.
        QCOMPARE(ui::fittedGeometry(wanted, minimum, QMargins(4, 37, 4, 4), screen), fitted);
    }

    void minimumGivesWayOnlyToASmallerScreen() {
        const QMargins frame(4, 37, 4, 4);
        QCOMPARE(ui::minimumOnScreen(QSize(843, 580), frame, QRect(0, 0, 1366, 768)), QSize(843, 580));
        // Width and height give way separately: 960 - 8 = 952 still holds 843, but 568 - 41 = 527
        // is less than 580.
        QCOMPARE(ui::minimumOnScreen(QSize(843, 580), frame, QRect(0, 0, 960, 568)), QSize(843, 527));
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(ScreenFitTest)
#include "screen_fit_test.moc"

// A file given at the start, the about window, and the end of the program by "&Beenden" or the
// close button.

#include <QTemporaryDir>
#include <QtTest>

#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// Counts over all top-level widgets of the application rather than looking at the fixture's own
// window, so a second TForm2 made by the menu command would show up as 2. The cast gives null for
// other widgets, and hidden about windows are not counted.
int visibleAboutWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ui::TForm2*>(w) && w->isVisible()) ++n;
    return n;
}

}  // namespace

// QtTest runs each private slot as a test, except quitting_data, which supplies the rows for
// quitting. The tests build their own Window, so no form state carries over. QVERIFY and QCOMPARE
// return from the slot on failure, so later lines may rely on earlier checks.
class WindowLifecycleTest : public QObject {
    Q_OBJECT
private slots:
    // "rastrix FILE" opens FILE as "&Laden" would, by its absolute path and without a dialog.
    void fileGivenAtStartIsOpened() {
        // The reference: the same file opened through the fixture's open. The window started with
        // the file must end with the same memo, debug output and status text.
        Window opened;
        opened.open(example("tetradoku.txt"));

        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QStringLiteral(RASTRIX_EXAMPLES)));
        Window w;
        w.form.openAtStart(QStringLiteral("tetradoku.txt"));
        // Restored before the next check can return early, so a failure does not leave later tests
        // in the examples directory. It also means the relative name has to be resolved within
        // openAtStart itself.
        QDir::setCurrent(previous);
        QVERIFY(w.waitUntilIdle());

        QVERIFY(w.chooser.asked.isEmpty());
        QVERIFY(w.errors.messages.isEmpty());
        QCOMPARE(QString::fromStdString(w.form.session().fileName), QFileInfo(example("tetradoku.txt")).absoluteFilePath());
        QCOMPARE(w.memo(), opened.memo());
        QCOMPARE(w.debug(), opened.debug());
        QCOMPARE(w.form.L_Status->text(), opened.form.L_Status->text());
    }

    void unreadableFileGivenAtStartShowsTheErrorBox() {
        // The fresh temporary directory is empty, so the file named below cannot exist in it.
        QTemporaryDir dir;
        Window w;
        w.form.openAtStart(dir.filePath(QStringLiteral("fehlt.txt")));
        QVERIFY(w.waitUntilIdle());
        QVERIFY(w.chooser.asked.isEmpty());
        // Must come before messages[0] is read, as an empty list has no first element.
        QCOMPARE(w.errors.messages.size(), 1);
        QVERIFY2(w.errors.messages[0].contains(QStringLiteral("fehlt.txt")), qPrintable(w.errors.messages[0]));
        QCOMPARE(w.memo(), emptyView9());
        QVERIFY(w.debug().isEmpty());
        QCOMPARE(w.form.L_Status->text(), QStringLiteral("Sudoku – Diagonale aus – –"));
    }

    void aboutWindowIsOneModelessWindow() {
        Window w;
        w.form.show();
        QVERIFY(!w.about.isVisible());

        w.form.MenuAbout->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&w.about));
        // Triggered again while the window is still open: the count must stay at 1.
        w.form.MenuAbout->trigger();
        QCOMPARE(visibleAboutWindows(), 1);
        QVERIFY(!w.about.isModal());
        QCOMPARE(w.about.windowTitle(), QStringLiteral("Rastrix v0.7 About"));
        QCOMPARE(w.about.pos(), QPoint(256, 177));
        QCOMPARE(w.about.size(), QSize(384, 209));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(w.about.minimumSize(), w.about.maximumSize());
        QVERIFY(!(w.about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // While it is shown the main window still takes commands.
        w.form.btn_ShowCand->click();
        QVERIFY(w.form.ListBox1->count() > 0);

        w.about.BitBtn1->click();
        QVERIFY(!w.about.isVisible());
        // The title is altered while the window is hidden, so finding the old text after the next
        // trigger shows that it is set on showing, not just at construction.
        w.about.setWindowTitle(QStringLiteral("changed"));
        w.form.MenuAbout->trigger();
        QVERIFY(w.about.isVisible());
        QCOMPARE(w.about.windowTitle(), QStringLiteral("Rastrix v0.7 About"));
    }

    // "&Über" brings a minimised about window back to the front, not just shows it again.
    void aboutWindowComesBackWhenMinimised() {
        Window w;
        w.form.show();
        w.form.MenuAbout->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&w.about));
        w.about.showMinimized();
        // The window system may report the new state late, so this polls instead of checking once.
        QTRY_VERIFY(w.about.isMinimized());
        // Takes activation to the main window first, so that the about window being active at the
        // end is the work of the menu command.
        w.form.activateWindow();

        w.form.MenuAbout->trigger();
        QVERIFY(!w.about.isMinimized());
        QVERIFY(w.about.isVisible());
        QTRY_VERIFY(w.about.isActiveWindow());
        QCOMPARE(w.about.size(), QSize(384, 209));
    }

    void aboutWindowHasItsTextAndTheFocusOnOk() {
        Window w;
        w.form.show();
        w.form.MenuAbout->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&w.about));
        QCOMPARE(w.about.focusWidget(), w.about.BitBtn1);
        QCOMPARE(w.about.BitBtn1->text(), QStringLiteral("OK"));
        QVERIFY(!w.about.BitBtn1->icon().isNull());
        QCOMPARE(w.about.BitBtn1->geometry(), QRect(304, 160, 59, 30));
        QCOMPARE(w.about.Memo1->geometry(), QRect(8, 8, 368, 194));
        QVERIFY(w.about.Memo1->isReadOnly());
        QCOMPARE(w.about.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(w.about.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        const QStringList lines = w.about.Memo1->toPlainText().split(QLatin1Char('\n'));
        const QStringList expected = {
            QStringLiteral("Der Rastrix ist ein freies Tool zum Lösen von Sudokus und "),
            QStringLiteral("damit verwandten Rätseln und unterstützt folgende Kantenlängen:"),
            QStringLiteral("  - 9 (Dezimalzahlen)"),
            QStringLiteral("  - 16 (Hexadezimalzahlen)"),
            QStringLiteral("  - 25 (Buchstaben)."),
            QString(),
        };
        QCOMPARE(lines.mid(0, 6), expected);
        // From the seventh line on the text varies with the Qt version in use, so it is searched
        // for parts instead of compared whole.
        const QString info = lines.mid(6).join(QLatin1Char('\n'));
        QVERIFY(info.contains(QStringLiteral("v0.7")));
        QVERIFY(info.contains(QString::fromLatin1(qVersion())));
        QVERIFY(info.contains(QStringLiteral("MIT")));

        // Typing changes nothing.
        QTest::keyClicks(w.about.Memo1, QStringLiteral("x"));
        QCOMPARE(w.about.Memo1->toPlainText().split(QLatin1Char('\n')), lines);
    }

    void quitting_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Beenden") << true;
        QTest::newRow("close button") << false;
    }

    // Either way both windows close and the event loop ends, as at the end of the program.
    void quitting() {
        QFETCH(bool, byMenu);
        Window w;
        w.form.show();
        w.form.MenuAbout->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&w.about));

        // The zero timer fires only once exec() is running, so the request to quit reaches a live
        // event loop. Capturing by reference works because exec() blocks here while w and byMenu
        // are still in scope.
        QTimer::singleShot(0, &w.form, [&] {
            if (byMenu)
                w.form.MenuDateiBeenden->trigger();
            else
                w.form.close();
        });
        // Keeps the test from hanging: if the loop is still running after five seconds it ends
        // with 1, and the comparison with 0 fails.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!w.form.isVisible());
        QVERIFY(!w.about.isVisible());
    }
};

}  // namespace rastrix::test

// The class has Q_OBJECT in a .cpp file, so its generated moc code is included below, after the
// class definition it needs.
RASTRIX_UI_TEST(WindowLifecycleTest)
#include "window_lifecycle_test.moc"

// "Hilfe": F1 in either window shows the manual, the same text as docs/handbuch.md. "Zuletzt
// geöffnet": the last eight files, the most recent first, opened as "&Laden" opens them; a file
// that is gone gives the error box and leaves the list.

#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "play_fixture.hpp"
#include "ui/help_window.hpp"
#include "ui/recent_files.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

namespace {

// Checks the manual's window and the submenu of recently opened files, both through the main
// window. The helpers read the manual from the documentation folder and emit the submenu's
// aboutToShow before looking at its entries, as opening the menu would. The tests trigger menu
// actions and keys, wait until the window is idle and then compare the list, the session's file
// name and the recorded errors. Stored settings outlive a single test, so they are cleared before
// and after each one.
QString manualFile() { return QStringLiteral(RASTRIX_DOCS "/handbuch.md"); }

// The manual's title: its first line, a level-one heading.
QString manualTitle() {
    // section() with 0, 0 takes the text up to the first line break. Anything but a "# " heading
    // gives an empty title, which f1ShowsTheManual rejects first.
    const QString first = QString::fromUtf8(readAll(manualFile())).section(QLatin1Char('\n'), 0, 0);
    return first.startsWith(QStringLiteral("# ")) ? first.mid(2).trimmed() : QString();
}

// Returns the paths in menu order. Disabled entries are left out, so a list without files comes
// back empty even if the menu holds an entry that cannot be chosen.
QStringList recentShown(ui::TForm1& form) {
    emit form.MenuDateiZuletzt->aboutToShow();
    QStringList paths;
    for (QAction* item : form.MenuDateiZuletzt->actions())
        if (item->isEnabled()) paths.append(item->data().toString());
    return paths;
}

// Finds the entry by the path stored in its data, not by its visible text. The action belongs to
// the menu; a path that is not listed gives nullptr, so callers check before triggering.
QAction* recentItem(ui::TForm1& form, const QString& path) {
    emit form.MenuDateiZuletzt->aboutToShow();
    for (QAction* item : form.MenuDateiZuletzt->actions())
        if (item->data().toString() == path) return item;
    return nullptr;
}

}  // namespace

// Runs every test with a data folder of its own and empty settings, so the recent list starts
// empty whatever ran before.
class HelpAndRecentTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UserDataFolder> userData_;

private slots:
    void init() {
        userData_ = std::make_unique<UserDataFolder>();
        // UserDataFolder redirects XDG_DATA_HOME only, and QSettings does not store there, so the
        // settings have to be emptied separately.
        QSettings().clear();
    }
    void cleanup() {
        QSettings().clear();
        // Destroying the folder object puts the former XDG_DATA_HOME back.
        userData_.reset();
    }

    void f1ShowsTheManual() {
        // An empty title would equal an empty window title below and let the comparison pass for
        // nothing.
        QVERIFY(!manualTitle().isEmpty());
        // One text: the program's is the file's.
        QCOMPARE(ui::manualText(), QString::fromUtf8(readAll(manualFile())));

        Window w;
        w.form.show();
        w.form.activateWindow();
        // Shortcuts reach the active window only; without this wait the F1 press could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QVERIFY(w.form.MenuHelp->isEnabled());
        QCOMPARE(w.form.MenuHelp->shortcut(), QKeySequence(Qt::Key_F1));
        // The help window does not exist until F1 is first pressed.
        QVERIFY(!w.form.helpWindow());
        QTest::keyClick(&w.form, Qt::Key_F1);
        ui::HelpWindow* help = w.form.helpWindow();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->windowTitle(), manualTitle());
        // The rendered text has lost the "# " of the heading, so it matches the trimmed title.
        QCOMPARE(help->text->toPlainText().section(QLatin1Char('\n'), 0, 0), manualTitle());
        for (const char* section : {"Das Spielbrett", "Notizen", "Tipps und Prüfen", "Schwierigkeitsgrade", "Dateien", "Die Kommandozeile"})
            QVERIFY2(help->text->toPlainText().contains(QString::fromUtf8(section)), section);

        // From the board window too, and the window shown already comes back to the front.
        help->showMinimized();
        // The window system may apply the minimised state later, so it is polled rather than read
        // once.
        QTRY_VERIFY(help->isMinimized());
        w.form.MenuSpielenBrett->trigger();
        ui::PlayWindow* play = w.form.playWindow();
        play->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), play);
        QTest::keyClick(play, Qt::Key_F1);
        // The same pointer: a second F1 reuses the window instead of creating another.
        QCOMPARE(w.form.helpWindow(), help);
        QVERIFY(!help->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), help);
    }

    void lastEightFilesAreListedAndReopened() {
        QTemporaryDir dir;
        QStringList paths;
        // Nine files, one more than the list holds, so that raetsel-0 drops out.
        for (int i = 0; i < 9; ++i) {
            paths.append(dir.filePath(QStringLiteral("raetsel-%1.txt").arg(i)));
            QVERIFY(QFile::copy(example("sudoku.txt"), paths.back()));
        }
        Window w;
        QCOMPARE(recentShown(w.form), QStringList());
        for (const QString& path : paths) w.open(path);
        // After the nine files the list runs from 8 down to 1. Reopening 3 moves it from sixth
        // place to the front; the length stays eight and 0 does not come back.
        w.open(paths[3]);
        QStringList expected = {paths[3], paths[8], paths[7], paths[6], paths[5], paths[4], paths[2], paths[1]};
        QCOMPARE(recentShown(w.form), expected);
        QCOMPARE(ui::recentFiles(), expected);

        // A listed file opens as through "&Laden", without a dialog, and comes first.
        w.open(paths[3]);
        QAction* item = recentItem(w.form, paths[5]);
        QVERIFY(item);
        // The number of file dialogs asked so far; it must be the same after the entry is
        // triggered.
        const qsizetype dialogs = w.chooser.asked.size();
        item->trigger();
        QVERIFY(w.waitUntilIdle());
        QCOMPARE(w.chooser.asked.size(), dialogs);
        QCOMPARE(QString::fromStdString(w.form.session().fileName), paths[5]);
        QCOMPARE(recentShown(w.form).front(), paths[5]);

        // A file that is gone: the error box, and the list forgets it.
        QVERIFY(QFile::remove(paths[7]));
        // The entry is still listed although its file is deleted: the list drops it only when
        // opening fails.
        item = recentItem(w.form, paths[7]);
        QVERIFY(item);
        item->trigger();
        QVERIFY(w.waitUntilIdle());
        QCOMPARE(w.errors.messages.size(), 1);
        QVERIFY2(w.errors.messages[0].contains(QFileInfo(paths[7]).fileName()), qPrintable(w.errors.messages[0]));
        QVERIFY(!recentShown(w.form).contains(paths[7]));
        // Eight less the lost file; no older file moves up to fill the place.
        QCOMPARE(recentShown(w.form).size(), 7);
        // The failed opening leaves the session on the file opened before.
        QCOMPARE(QString::fromStdString(w.form.session().fileName), paths[5]);
    }

    void recentListKeepsEachFileOnce_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first") << QStringList{} << "a" << QStringList{"a"};
        // The file moves to the front and the others keep their order, so "c" does not appear
        // twice.
        QTest::newRow("moves up") << QStringList{"a", "b", "c"} << "c" << QStringList{"c", "a", "b"};
        QTest::newRow("ninth drops the oldest")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << "9" << QStringList{"9", "1", "2", "3", "4", "5", "6", "7"};
    }
    void recentListKeepsEachFileOnce() {
        QFETCH(QStringList, before);
        QFETCH(QString, opened);
        QFETCH(QStringList, after);
        // withFileFirst is checked on plain lists, with no files, settings or window involved.
        QCOMPARE(ui::withFileFirst(before, opened), after);
    }
};

}  // namespace rastrix::test

// The moc include below supplies the meta-object code of the class above, which is defined in a
// .cpp file.
RASTRIX_UI_TEST(HelpAndRecentTest)
#include "help_and_recent_test.moc"

// Light and dark: the board's colour sets keep their contrast, "System" follows the desktop, and
// "Einstellungen" from either window saves the settings and gives both windows and the board the
// scheme chosen.

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include "play_fixture.hpp"
#include "sheet/board_colours.hpp"
#include "ui/settings/colour_scheme.hpp"
#include "ui/settings/settings_dialog.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

// Checks the two colour sets and the two palettes by computing contrast ratios, then the rule that
// turns a scheme into light or dark, and last the whole path through the settings dialog. On that
// path a click in the dialog must reach the stored settings, the application palette and finally
// the pixels of the board. Stored settings and application palette are shared by the whole
// process, so they are put back to cleared and light around each test. The dialog tests read
// widgets partly by polling, because a new palette may reach them only once events are processed.
Q_DECLARE_METATYPE(rastrix::ui::ColourScheme)

namespace rastrix::test {

namespace {

using sheet::BoardColours;

// The colour of the board's pixel in the middle of cell (x, y), as the window draws it.
QColor shownCellColour(ui::BoardView* view, int x, int y) {
    // The widget is rendered afresh, so this tests the painting and not just the colour table. The
    // cell has to be empty, or a digit could cover its centre.
    const QImage image = view->grab().toImage();
    return image.pixelColor(view->geometryNow().cellRect(x, y).center().toPoint());
}

// The lookup sits inside the polled condition, so a dialog that appears late is still found. Null
// comes back on a timeout, even if a dialog exists but is hidden; callers check for it before use.
ui::SettingsDialog* openDialog(QWidget* window) {
    ui::SettingsDialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor([&] { return (dialog = window->findChild<ui::SettingsDialog*>()) && dialog->isVisible(); });
    return shown ? dialog : nullptr;
}

}  // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UserDataFolder> userData_;

private slots:
    void init() {
        userData_ = std::make_unique<UserDataFolder>();
        QSettings().clear();
        ui::applyColourScheme(ui::ColourScheme::Light);
    }
    // Runs after a failed check too, so a test that stops while dark leaves neither its palette
    // nor its settings to the next one.
    void cleanup() {
        ui::applyColourScheme(ui::ColourScheme::Light);
        QSettings().clear();
        userData_.reset();
    }

    // Values and marks against every shade their cell can take, in both sets.
    void boardColoursKeepTheirContrast() {
        using Role = QColor BoardColours::*;
        // Pointers to members let one table serve both sets: 5 foregrounds on 11 grounds in 2 sets
        // make 110 pairs.
        const std::pair<const char*, Role> foregrounds[] = {
            {"given", &BoardColours::given}, {"entry", &BoardColours::entry}, {"error", &BoardColours::error},
            {"mark", &BoardColours::mark},   {"mark of value", &BoardColours::markOfValue},
        };
        const std::pair<const char*, Role> cells[] = {
            {"paper", &BoardColours::paper}, {"diagonal", &BoardColours::diagonal}, {"selected", &BoardColours::selected},
            {"house", &BoardColours::house}, {"same value", &BoardColours::sameValue}, {"hint", &BoardColours::hint},
            {"clash", &BoardColours::clash}, {"wrong", &BoardColours::wrong}, {"hint area", &BoardColours::hintArea},
            {"mark of value ground", &BoardColours::markOfValueGround}, {"proof mark ground", &BoardColours::proofMarkGround},
        };
        for (const auto& [setName, set] : {std::pair{"light", &BoardColours::light()}, std::pair{"dark", &BoardColours::dark()}}) {
            for (const auto& [fgName, fg] : foregrounds)
                for (const auto& [cellName, cell] : cells) {
                    const double ratio = sheet::contrastRatio((*set).*fg, (*set).*cell);
                    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3: %4")
                                                          .arg(QLatin1String(setName), QLatin1String(fgName), QLatin1String(cellName))
                                                          .arg(ratio)));
                }
        }
        // The formula itself: black on white is 21 : 1, a colour on itself 1 : 1.
        QCOMPARE(sheet::contrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(sheet::contrastRatio(QColor(90, 120, 200), QColor(90, 120, 200)), 1.0);
        // Ties the dark/light judgement to the sets themselves: the paper of each must fall on its
        // own side.
        QVERIFY(!sheet::isDarkColour(BoardColours::light().paper));
        QVERIFY(sheet::isDarkColour(BoardColours::dark().paper));

        // The windows' own text too.
        for (const QPalette& palette : {ui::lightPalette(), ui::darkPalette()}) {
            QVERIFY(sheet::contrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)) >= 4.5);
            QVERIFY(sheet::contrastRatio(palette.color(QPalette::WindowText), palette.color(QPalette::Window)) >= 4.5);
            QVERIFY(sheet::contrastRatio(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)) >= 4.5);
        }
        // The dialog tests below tell the schemes apart with isDarkPalette alone, so it must judge
        // both palettes correctly.
        QVERIFY(!ui::isDarkPalette(ui::lightPalette()));
        QVERIFY(ui::isDarkPalette(ui::darkPalette()));
    }

    // The rows set the inputs against each other to show which one wins. A fixed scheme beats both
    // portal and palette; under System the portal's answer beats the palette, which decides only
    // when the portal gives none.
    void schemeComesOutLightOrDark_data() {
        QTest::addColumn<ui::ColourScheme>("scheme");
        QTest::addColumn<int>("portal");  // -1 no answer, 0 light, 1 dark
        QTest::addColumn<bool>("desktopDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light on a dark desktop") << ui::ColourScheme::Light << 1 << true << false;
        QTest::newRow("dark on a light desktop") << ui::ColourScheme::Dark << 0 << false << true;
        QTest::newRow("system, light palette") << ui::ColourScheme::System << -1 << false << false;
        QTest::newRow("system, dark palette") << ui::ColourScheme::System << -1 << true << true;
        QTest::newRow("system, portal says dark") << ui::ColourScheme::System << 1 << false << true;
        QTest::newRow("system, portal says light") << ui::ColourScheme::System << 0 << true << false;
    }
    void schemeComesOutLightOrDark() {
        QFETCH(ui::ColourScheme, scheme);
        QFETCH(int, portal);
        QFETCH(bool, desktopDark);
        QFETCH(bool, dark);
        // No answer and "light" must stay distinct: -1 becomes an empty optional, while 0 becomes
        // an optional holding false.
        const std::optional<bool> portalSays = portal < 0 ? std::nullopt : std::optional<bool>(portal == 1);
        // The desktop palette is passed in, so the result does not depend on the desktop the test
        // runs on.
        QCOMPARE(ui::schemeIsDark(scheme, portalSays, desktopDark ? ui::darkPalette() : ui::lightPalette()), dark);
    }

    void settingsAreEditedSavedAndAppliedFromTheMainWindow() {
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.form.MenuSpielenBrett->trigger();
        ui::PlayWindow* play = w.form.playWindow();
        QVERIFY(play && QTest::qWaitForWindowExposed(play));
        // Pins the starting colour, so that the dark paper at the end proves a change.
        QCOMPARE(shownCellColour(play->board, 4, 4), BoardColours::light().paper);

        // The spy must be connected before OK is clicked, as it records only signals emitted after
        // its creation.
        QSignalSpy told(&ui::playSettingsNotifier(), &ui::PlaySettingsNotifier::changed);
        w.form.MenuExtrasEinstellungen->trigger();
        ui::SettingsDialog* dialog = openDialog(&w.form);
        QVERIFY(dialog);
        QCOMPARE(dialog->settings(), ui::PlaySettings{});
        // Each click flips a box. The dialog has just been shown to hold the defaults, so the
        // three false values expected below mean that these options start switched on.
        dialog->ChB_HighlightHouses->click();
        dialog->ChB_HighlightSameValue->click();
        dialog->ChB_RemoveMarks->click();
        // The order of the items matters, because the tests choose a scheme by index: 1 is dark
        // here, 0 is light in the next test.
        QCOMPARE(dialog->CB_ColourScheme->itemText(0), QStringLiteral("Hell"));
        QCOMPARE(dialog->CB_ColourScheme->itemText(1), QStringLiteral("Dunkel"));
        QCOMPARE(dialog->CB_ColourScheme->itemText(2), QStringLiteral("System"));
        dialog->CB_ColourScheme->setCurrentIndex(1);
        dialog->btn_Ok->click();

        const ui::PlaySettings expected{false, false, false, ui::ColourScheme::Dark};
        QCOMPARE(ui::PlaySettings::load(), expected);
        // Four controls were changed, yet listeners are told once, with the complete settings.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.front().front().value<ui::PlaySettings>(), expected);

        // Both windows and the board are dark, and the disabled board text stays readable.
        QVERIFY(ui::isDarkPalette(QApplication::palette()));
        // Polled, unlike the application palette above, since the windows may take over the new
        // palette only while events run.
        QTRY_VERIFY(ui::isDarkPalette(w.form.palette()));
        QTRY_VERIFY(ui::isDarkPalette(play->palette()));
        QTRY_VERIFY(ui::isDarkPalette(w.about.palette()));
        QVERIFY(!w.form.Memo1->isEnabled());
        const QPalette memo = w.form.Memo1->palette();
        // The memo is disabled, so its text is drawn from the palette's Disabled group; checking
        // the active colours would miss what the user sees.
        QVERIFY(sheet::contrastRatio(memo.color(QPalette::Disabled, QPalette::Text), memo.color(QPalette::Disabled, QPalette::Base)) >= 4.5);
        const QPalette about = w.about.Memo1->palette();
        QVERIFY(sheet::contrastRatio(about.color(QPalette::Text), about.color(QPalette::Base)) >= 4.5);
        QTRY_COMPARE(shownCellColour(play->board, 4, 4), BoardColours::dark().paper);
    }

    // The board window has its own way to the settings; "Abbrechen" changes nothing.
    void settingsAreReachableFromTheBoardWindow() {
        ui::PlaySettings dark;
        dark.colourScheme = ui::ColourScheme::Dark;
        // Starting from dark, which is not the default, makes it visible if cancelling lets the
        // light choice through or falls back to defaults.
        dark.save();
        ui::applyColourScheme(dark.colourScheme);
        Played played(boardOf(Kind::Sudoku, patternPuzzle()), false);

        played.window.btn_Settings->click();
        ui::SettingsDialog* dialog = openDialog(&played.window);
        QVERIFY(dialog);
        QCOMPARE(dialog->settings(), dark);
        dialog->CB_ColourScheme->setCurrentIndex(0);
        dialog->ChB_RemoveMarks->click();
        dialog->btn_Cancel->click();
        // Both the stored settings and the live palette are checked, since a dialog could apply a
        // choice without saving it.
        QCOMPARE(ui::PlaySettings::load(), dark);
        QVERIFY(ui::isDarkPalette(QApplication::palette()));

        played.window.btn_Settings->click();
        // A cancelled dialog can remain a child of the window until it is deleted. With two
        // present, findChild could return the old one, so wait until a single dialog is left.
        QTRY_VERIFY(played.window.findChildren<ui::SettingsDialog*>().size() == 1);
        dialog = openDialog(&played.window);
        QVERIFY(dialog);
        dialog->CB_ColourScheme->setCurrentIndex(0);
        dialog->btn_Ok->click();
        QCOMPARE(ui::PlaySettings::load().colourScheme, ui::ColourScheme::Light);
        QVERIFY(!ui::isDarkPalette(QApplication::palette()));
        // Cell (0, 0) is one of the pattern puzzle's three open cells, so no digit hides the
        // paper.
        QTRY_COMPARE(shownCellColour(played.window.board, 0, 0), BoardColours::light().paper);
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(ColourSchemeTest)
#include "colour_scheme_test.moc"

// Takes a picture of the board window as the display shows it: the puzzle of a file opened in
// the main window, a few values entered by following hints, one entry that clashes, pencil marks
// in two cells and the next hint marked; in the light colour scheme, or the dark one.
//
//   rastrix_board_screenshot PUZZLE_FILE BOARD_PNG [hell|dunkel]

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "board/value_chars.hpp"
#include "scripted_prompts.hpp"
#include "ui/main_window.hpp"
#include "ui/pictures.hpp"
#include "ui/play/board_view.hpp"
#include "ui/play/play_window.hpp"
#include "ui/settings/colour_scheme.hpp"

namespace {

void type(rastrix::ui::PlayWindow& window, int x, int y, const QString& text) {
    window.select(x, y);
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(window.board, &key);
    }
}

// The first open cells in row order.
std::vector<std::pair<int, int>> openCells(const rastrix::ui::PlayGame& game, int count) {
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < game.size(); ++y)
        for (int x = 0; x < game.size() && static_cast<int>(cells.size()) < count; ++x)
            if (game.cell(x, y).value() < 0) cells.emplace_back(x, y);
    return cells;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The board window keeps its games in the user's data folder; these runs keep theirs apart.
    const QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: rastrix_board_screenshot PUZZLE_FILE BOARD_PNG [hell|dunkel]\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Rastrix"));
    QApplication::setWindowIcon(rastrix::ui::applicationIcon());
    const bool dark = argc > 3 && std::strcmp(argv[3], "dunkel") == 0;
    rastrix::ui::applyColourScheme(dark ? rastrix::ui::ColourScheme::Dark : rastrix::ui::ColourScheme::Light);

    rastrix::test::ScriptedFileChooser chooser;
    rastrix::test::RecordingErrorReporter errors;
    rastrix::ui::TForm1 form(chooser, errors);
    form.show();
    chooser.answer(QString::fromLocal8Bit(argv[1]));
    form.MenuDateiLaden->trigger();
    // The file is read in the background; the progress timer keeps events coming meanwhile.
    while (form.isBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    form.MenuSpielenBrett->trigger();
    rastrix::ui::PlayWindow& window = *form.playWindow();
    window.move(40, 20);
    window.resize(760, 860);
    if (!window.waitForSolution(60000)) {
        std::fprintf(stderr, "keine Lösung gefunden\n");
        return 1;
    }
    for (int i = 0; i < 6; ++i) {
        window.hint();
        if (!window.statusText().startsWith(QStringLiteral("Tipp: "))) break;
        window.applyHint();
    }
    const auto cells = openCells(window.game(), 2);
    const rastrix::Kind kind = window.game().kind();
    if (cells.size() == 2) {
        window.ChB_Notes->setChecked(true);
        for (int v : {0, 2, 4, 7}) type(window, cells[0].first, cells[0].second, QString(QLatin1Char(rastrix::valueChar(kind, v))));
        for (int v : {1, 5}) type(window, cells[1].first, cells[1].second, QString(QLatin1Char(rastrix::valueChar(kind, v))));
        window.ChB_Notes->setChecked(false);
    }
    // The next hint's whole deduction: its third press.
    for (int press = 0; press < 3; ++press) window.hint();

    int status = 0;
    QTimer::singleShot(1000, [&] {
        const QRect frame = window.frameGeometry();
        const QPixmap picture = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) status = 1;
        app.quit();
    });
    app.exec();
    return status;
}

// The desktop program: the main window, the hidden about window and the event loop.
//
//   rastrix [DATEI]    DATEI: a puzzle or a list of puzzles, opened at the start
//   rastrix --help | -h | --version   answered before any window, so without a display

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>
#include <optional>

#include "build/version.hpp"

#include "app/freed_memory.hpp"
#include "ui/about_window.hpp"
#include "ui/main_window.hpp"
#include "ui/pictures.hpp"
#include "ui/settings/colour_scheme.hpp"
#include "ui/toolkit_language.hpp"
#include "ui/user_prompts.hpp"

namespace {

constexpr const char* kUsage =
    "Aufruf: rastrix [DATEI]\n"
    "        rastrix --help | -h | --version\n"
    "\n"
    "Löst und erstellt Sudokus der Kantenlängen 9, 16 und 25.\n"
    "DATEI: ein Rätsel oder eine Rätselliste, die beim Start geöffnet wird.\n";

// --help, -h and --version as the only argument: answered on standard output before the
// toolkit looks for a display.
std::optional<int> answerWithoutWindow(int argc, char* argv[]) {
    if (argc != 2) return std::nullopt;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("rastrix %.*s\n", static_cast<int>(rastrix::build::kVersion.size()), rastrix::build::kVersion.data());
        return 0;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> answered = answerWithoutWindow(argc, argv)) return *answered;
    rastrix::keepFreedMemory();
    QApplication app(argc, argv);
    rastrix::ui::installGermanToolkitTexts(app);
    QApplication::setApplicationName(QStringLiteral("Rastrix"));
    QGuiApplication::setDesktopFileName(QStringLiteral("rastrix"));
    QApplication::setWindowIcon(rastrix::ui::applicationIcon());
    rastrix::ui::applyColourScheme(rastrix::ui::PlaySettings::load().colourScheme);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Löst und erstellt Sudokus der Kantenlängen 9, 16 und 25."));
    parser.addPositionalArgument(QStringLiteral("DATEI"), QStringLiteral("Rätsel oder Rätselliste, die beim Start geladen wird"),
                                 QStringLiteral("[DATEI]"));
    if (!parser.parse(QCoreApplication::arguments()) || parser.positionalArguments().size() > 1) {
        const QString reason = parser.errorText().isEmpty() ? QStringLiteral("Zu viele Argumente.") : parser.errorText();
        std::fprintf(stderr, "%s\n%s", qPrintable(reason), kUsage);
        return 2;
    }

    rastrix::ui::DialogFileChooser fileChooser;
    rastrix::ui::MessageBoxErrorReporter errorReporter;
    rastrix::ui::TForm1 form1(fileChooser, errorReporter);
    rastrix::ui::TForm2 form2;
    form1.setAboutWindow(&form2);
    form1.show();
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty()) form1.openAtStart(files.front());
    return app.exec();
}

// The desktop program: the main window, the hidden about window and the event loop.
//
//   rastrix [FILE]     FILE: a puzzle or a list of puzzles, opened at the start

#include <QApplication>
#include <QCommandLineParser>

#include "app/freed_memory.hpp"
#include "ui/about_window.hpp"
#include "ui/main_window.hpp"
#include "ui/pictures.hpp"
#include "ui/toolkit_language.hpp"
#include "ui/user_prompts.hpp"

int main(int argc, char* argv[]) {
    rastrix::keepFreedMemory();
    QApplication app(argc, argv);
    rastrix::ui::installGermanToolkitTexts(app);
    QApplication::setApplicationName(QStringLiteral("Rastrix"));
    QGuiApplication::setDesktopFileName(QStringLiteral("rastrix"));
    QApplication::setWindowIcon(rastrix::ui::applicationIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Löst und erstellt Sudokus der Kantenlängen 9, 16 und 25."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DATEI"), QStringLiteral("Rätsel oder Rätselliste, die beim Start geladen wird"),
                                 QStringLiteral("[DATEI]"));
    parser.process(app);

    rastrix::ui::DialogFileChooser fileChooser;
    rastrix::ui::MessageBoxErrorReporter errorReporter;
    rastrix::ui::TForm1 form1(fileChooser, errorReporter);
    rastrix::ui::TForm2 form2;
    form1.setAboutWindow(&form2);
    form1.show();
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty()) form1.openAtStart(files.front());
    return app.exec();
}

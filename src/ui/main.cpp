// The desktop program: the main window, the hidden about window and the event loop.

#include <QApplication>

#include "ui/about_window.hpp"
#include "ui/main_window.hpp"
#include "ui/pictures.hpp"
#include "ui/toolkit_language.hpp"
#include "ui/user_prompts.hpp"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    rastrix::ui::installGermanToolkitTexts(app);
    QApplication::setApplicationName(QStringLiteral("Rastrix"));
    QGuiApplication::setDesktopFileName(QStringLiteral("rastrix"));
    QApplication::setWindowIcon(rastrix::ui::applicationIcon());

    rastrix::ui::DialogFileChooser fileChooser;
    rastrix::ui::MessageBoxErrorReporter errorReporter;
    rastrix::ui::TForm1 form1(fileChooser, errorReporter);
    rastrix::ui::TForm2 form2;
    form1.setAboutWindow(&form2);
    form1.show();
    return app.exec();
}

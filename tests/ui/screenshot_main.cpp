// Takes a picture of the main window as the display shows it: a puzzle opened and its
// candidates listed. With more arguments, also one of the about window, and one of the main
// window while "AutoSolver" works through a list (long enough to be still running).
//
//   rastrix_screenshot PUZZLE_FILE WINDOW_PNG [ABOUT_PNG [LIST_FILE RUNNING_PNG]]

#include <QApplication>
#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "scripted_prompts.hpp"
#include "ui/about_window.hpp"
#include "ui/main_window.hpp"
#include "ui/pictures.hpp"
#include "ui/toolkit_language.hpp"

namespace {

bool grabToFile(QWidget* window, const QString& path) {
    const QRect frame = window->frameGeometry();
    const QPixmap picture =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return !picture.isNull() && picture.save(path, "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: rastrix_screenshot PUZZLE_FILE WINDOW_PNG [ABOUT_PNG [LIST_FILE RUNNING_PNG]]\n");
        return 2;
    }
    rastrix::ui::installGermanToolkitTexts(app);
    QApplication::setApplicationName(QStringLiteral("Rastrix"));
    QApplication::setWindowIcon(rastrix::ui::applicationIcon());

    rastrix::test::ScriptedFileChooser chooser;
    rastrix::test::RecordingErrorReporter errors;
    rastrix::ui::TForm1 form1(chooser, errors);
    rastrix::ui::TForm2 form2;
    form1.setAboutWindow(&form2);
    form1.show();

    chooser.answer(QString::fromLocal8Bit(argv[1]));
    form1.MenuDateiLaden->trigger();
    // The file is read in the background; the progress timer keeps events coming meanwhile.
    while (form1.isBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    form1.btn_ShowCand->click();

    int status = 0;
    QTimer::singleShot(1000, [&] {
        if (!grabToFile(&form1, QString::fromLocal8Bit(argv[2]))) status = 1;
        if (argc > 3) {
            form1.MenuAbout->trigger();
            QTimer::singleShot(1000, [&] {
                if (!grabToFile(&form2, QString::fromLocal8Bit(argv[3]))) status = 1;
                form2.hide();
                if (argc > 5) {
                    chooser.answer(QString::fromLocal8Bit(argv[4]));
                    form1.MenuDateiLaden->trigger();
                    while (form1.isBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                    form1.ChB_SolveList->setChecked(true);
                    form1.btn_Autosolve->click();
                    QTimer::singleShot(400, [&] {
                        if (!form1.isBusy() || !grabToFile(&form1, QString::fromLocal8Bit(argv[5]))) status = 1;
                        form1.btn_Cancel->click();
                        QTimer::singleShot(200, &app, &QApplication::quit);
                    });
                } else {
                    app.quit();
                }
            });
        } else {
            app.quit();
        }
    });
    app.exec();
    if (!errors.messages.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(errors.messages.join(QLatin1Char('\n'))));
        return 1;
    }
    return status;
}

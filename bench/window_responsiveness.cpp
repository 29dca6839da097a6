// How the window reacts while "AutoSolver" works through a list: a timer asks for a tick every
// 10 ms, and the longest wait between ticks shows whether the event loop was held up. Also
// counts the distinct values the progress bar took. The solution file is written as usual,
// for comparison with `rastrix-cli solve --list --save`.
//
//   window_responsiveness LIST_FILE [--backtrack]

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "scripted_prompts.hpp"
#include "ui/main_window.hpp"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: window_responsiveness LIST_FILE [--backtrack]\n");
        return 2;
    }
    rastrix::test::ScriptedFileChooser chooser;
    rastrix::test::RecordingErrorReporter errors;
    rastrix::ui::TForm1 form(chooser, errors);
    form.show();

    chooser.answer(QString::fromLocal8Bit(argv[1]));
    form.MenuDateiLaden->trigger();
    form.ChB_SolveList->setChecked(true);
    form.ChB_autoSave->setChecked(true);
    if (argc > 2 && std::strcmp(argv[2], "--backtrack") == 0) form.RB_backtrack->setChecked(true);

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    long ticks = 0;
    QSet<int> progressValues;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        ++ticks;
        if (form.isBusy())
            progressValues.insert(form.ProgressBar1->value());
        else
            app.quit();
    });

    clock.start();
    tick.start();
    form.btn_Autosolve->click();
    app.exec();

    std::printf("puzzles: %s\n", qPrintable(form.L_CntPuzzles->text()));
    std::printf("run: %lld ms, ticks: %ld, longest gap between ticks: %lld ms\n", static_cast<long long>(clock.elapsed()),
                ticks, static_cast<long long>(longestGap));
    std::printf("distinct progress values shown: %lld\n", static_cast<long long>(progressValues.size()));
    std::printf("last debug line: %s\n", qPrintable(form.ListBox1->item(form.ListBox1->count() - 1)->text()));
    for (const QString& message : errors.messages) std::printf("error box: %s\n", qPrintable(message));
    return errors.messages.isEmpty() ? 0 : 1;
}

// How the window reacts while "&Laden" reads a list and "AutoSolver" then works through it: a
// timer asks for a tick every 10 ms, and the longest wait between ticks in each phase shows
// whether the event loop was held up (the goal: no wait over 100 ms). Also counts the distinct
// values the progress bar took. The solution file is written as usual, for comparison with
// `rastrix-cli solve --list --save`.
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

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    long ticks = 0;
    QSet<int> progressValues;
    enum class Phase { Open, Solve } phase = Phase::Open;
    qint64 phaseStart = 0;

    const auto report = [&](const char* what) {
        std::printf("%s: %lld ms, ticks: %ld, longest gap between ticks: %lld ms, distinct progress values: %lld\n", what,
                    static_cast<long long>(clock.elapsed() - phaseStart), ticks, static_cast<long long>(longestGap),
                    static_cast<long long>(progressValues.size()));
        ticks = 0;
        longestGap = 0;
        progressValues.clear();
        phaseStart = clock.elapsed();
    };
    const auto startSolving = [&] {
        form.ChB_SolveList->setChecked(true);
        form.ChB_autoSave->setChecked(true);
        if (argc > 2 && std::strcmp(argv[2], "--backtrack") == 0) form.RB_backtrack->setChecked(true);
        phase = Phase::Solve;
        form.btn_Autosolve->click();
    };

    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        ++ticks;
        if (form.isBusy()) {
            progressValues.insert(form.ProgressBar1->value());
        } else if (phase == Phase::Open) {
            report("open");
            std::printf("puzzles: %s\n", qPrintable(form.L_CntPuzzles->text()));
            startSolving();
        } else {
            report("solve");
            app.quit();
        }
    });

    clock.start();
    tick.start();
    chooser.answer(QString::fromLocal8Bit(argv[1]));
    form.MenuDateiLaden->trigger();
    app.exec();

    std::printf("status: %s\n", qPrintable(form.L_Status->text()));
    std::printf("last debug line: %s\n", qPrintable(form.ListBox1->item(form.ListBox1->count() - 1)->text()));
    for (const QString& message : errors.messages) std::printf("error box: %s\n", qPrintable(message));
    return errors.messages.isEmpty() ? 0 : 1;
}

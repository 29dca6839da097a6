// The board window and the puzzle sheets against their time goals: a 25 x 25 repaint (the
// example's entries, marks and the engine's candidates shown; then every open cell's marks from
// "Alle Notizen" with a cell selected, and all 25 marks in every cell of an empty board), a hint and "Prüfen" on a 25 x 25
// board whose solution is known, and a PDF of a 9 x 9 list (ratings included, as
// `rastrix-cli pdf --list` makes it). Prints the median and the worst of each.
//
//   play_bench PENTADOKU_FILE SUDOKU_LIST [REPEATS]

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/puzzle_collection.hpp"
#include "app/session.hpp"
#include "sheet/puzzle_pages.hpp"
#include "sheet/sheet_boards.hpp"
#include "ui/play/board_view.hpp"
#include "ui/play/play_window.hpp"
#include "ui/play/play_window_size.hpp"

namespace {

void report(const char* what, std::vector<double> ms, double goal) {
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("%-34s median %8.2f ms  worst %8.2f ms  goal < %g ms  (%zu runs)\n", what, median, ms.back(), goal,
                ms.size());
}

std::vector<double> timed(int repeats, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The board window keeps its games in the user's data folder; these runs keep theirs apart.
    const QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: play_bench PENTADOKU_FILE SUDOKU_LIST [REPEATS]\n");
        return 2;
    }
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;

    rastrix::Session session;
    if (const auto error = session.openFile(std::string(argv[1]))) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    rastrix::ui::PlayWindow window;
    window.start(session.board);
    // The size the window takes for 25 x 25 on a 1920 x 1080 screen with a 40 px panel.
    window.resize(rastrix::ui::playWindowSize(session.board.kind(), QSize(1920, 1040)));
    window.show();
    if (!window.waitForSolution(60000)) {
        std::fprintf(stderr, "keine Lösung gefunden\n");
        return 1;
    }
    // Some entries (the first hints' values) and marks on the board; then the candidates.
    for (int i = 0; i < 20; ++i) {
        window.hint();
        if (!window.statusText().startsWith(QStringLiteral("Tipp: "))) break;
        window.applyHint();
    }
    window.ChB_Candidates->setChecked(true);
    QApplication::processEvents();

    report("25 x 25 repaint, candidates shown", timed(repeats, [&] { window.board->repaint(); }), 16);
    // "Alle Notizen" on the same board, a cell selected: houses, same values and marks lit up.
    window.ChB_Candidates->setChecked(false);
    window.markAllCandidates();
    window.select(12, 12);
    QApplication::processEvents();
    std::printf("  (window %dx%d, cell %.1f px)\n", window.width(), window.height(),
                window.board->geometryNow().cellSize());
    report("25 x 25 repaint, all marks, lit up", timed(repeats, [&] { window.board->repaint(); }), 16);
    {
        // The worst case: an empty 25 x 25 board, all 25 marks in every cell.
        rastrix::Board empty;
        empty.ClrArray(rastrix::Kind::Pentadoku);
        rastrix::ui::PlayWindow full;
        full.start(empty);
        full.resize(window.size());
        full.show();
        full.markAllCandidates();
        full.select(12, 12);
        QApplication::processEvents();
        report("25 x 25 repaint, 625 x 25 marks", timed(repeats, [&] { full.board->repaint(); }), 16);
    }
    // A hint's first press does the work: the player's position and its easiest step.
    report("25 x 25 hint", timed(repeats, [&] { rastrix::ui::HintSteps().press(window.game()); }), 50);
    window.hint();
    std::printf("  (the hint: %s)\n", window.statusText().toUtf8().constData());
    report("25 x 25 Prüfen", timed(repeats, [&] { window.check(); }), 50);

    rastrix::Session list;
    if (const auto error = list.openFile(std::string(argv[2]))) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("sheet.pdf")).toStdString();
    int puzzles = 0;
    const auto sheet = [&](bool solutions) {
        rastrix::DebugList debug;
        const auto collected = rastrix::listPuzzles(list, solutions, debug);
        puzzles = static_cast<int>(collected.size());
        std::string error;
        if (!rastrix::sheet::writePdf(pdf, rastrix::sheet::sheetBoards(collected, solutions), error))
            std::fprintf(stderr, "%s\n", error.c_str());
    };
    const int pdfRepeats = std::max(1, repeats / 10);
    auto ms = timed(pdfRepeats, [&] { sheet(false); });
    report(("PDF of " + std::to_string(puzzles) + " puzzles").c_str(), ms, 2000);
    ms = timed(pdfRepeats, [&] { sheet(true); });
    report(("PDF of " + std::to_string(puzzles) + " + solutions").c_str(), ms, 2000);
    return 0;
}

#include "cli/pdf_command.hpp"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "cli/cli.hpp"
#include "sheet/puzzle_pages.hpp"
#include "sheet/sheet_boards.hpp"

namespace rastrix::cli {

namespace {

// Standard error carries the debug lines; Qt's own notes about its environment (a missing
// runtime directory, say) stay out of it. Errors still get through.
void onlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void installPdfWriter() {
    setPdfWriter([](const std::string& path, const std::vector<CollectedPuzzle>& puzzles, bool withSolutions,
                    std::string& error) {
        std::unique_ptr<QGuiApplication> app;
        if (!QGuiApplication::instance()) {
            qInstallMessageHandler(onlyQtErrors);
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "rastrix-cli";
            static char* argv[] = {name, nullptr};
            app = std::make_unique<QGuiApplication>(argc, argv);
        }
        return sheet::writePdf(path, sheet::sheetBoards(puzzles, withSolutions), error);
    });
}

}  // namespace rastrix::cli

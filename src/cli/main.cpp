// rastrix-cli: the engine's commands without the window. Standard output carries the board
// view as the window's memo would show it at the end, standard error the lines the debug list
// would have received. Exit status: 0 done, 1 puzzle left unsolved, 2 usage or file error.
// `solve -` reads a puzzle list from standard input; standard output then carries only the
// solution list's lines, CR LF, as the solution file would hold them. `generate` without -o
// writes the file it creates to standard output instead of a view, CR LF as well. `rate` and
// `pdf` print no view: `rate` prints one rating line per puzzle, `pdf` writes its file.

#include <iostream>

#include "app/freed_memory.hpp"
#include "cli/cli.hpp"
#ifdef RASTRIX_WITH_PDF
#include "cli/pdf_command.hpp"
#else
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

// `pdf` draws with Qt, which the other commands do without: the tool hands it, arguments and
// all, to rastrix-cli-pdf in its own folder, so that no other command loads Qt.
int handToPdfTool(char** argv) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = argv[0];
    std::string tool = (self.parent_path() / "rastrix-cli-pdf").string();
    argv[0] = tool.data();
    execv(tool.c_str(), argv);
    std::cerr << tool << " kann nicht gestartet werden: " << std::strerror(errno) << '\n';
    return rastrix::cli::kFailure;
}

}  // namespace
#endif

int main(int argc, char** argv) {
    rastrix::keepFreedMemory();
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef RASTRIX_WITH_PDF
    rastrix::cli::installPdfWriter();
#else
    if (!args.empty() && args.front() == "pdf") return handToPdfTool(argv);
#endif
    return rastrix::cli::run(args, std::cin, std::cout, std::cerr);
}

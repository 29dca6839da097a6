// rastrix-cli: the engine's commands without the window. Standard output carries the board
// view as the window's memo would show it at the end, standard error the lines the debug list
// would have received. Exit status: 0 done, 1 puzzle left unsolved, 2 usage or file error.
// `solve -` reads a puzzle list from standard input; standard output then carries only the
// solution list's lines, CR LF, as the solution file would hold them. `generate` without -o
// writes the file it creates to standard output instead of a view, CR LF as well. `rate` and
// `pdf` print no view: `rate` prints one rating line per puzzle, `pdf` writes its file.

#include <iostream>

#include "cli/cli.hpp"
#ifdef RASTRIX_WITH_PDF
#include "cli/pdf_command.hpp"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef RASTRIX_WITH_PDF
    rastrix::cli::installPdfWriter();
#endif
    return rastrix::cli::run(args, std::cin, std::cout, std::cerr);
}

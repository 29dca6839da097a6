// rastrix-cli: the engine's commands without the window. Standard output carries the board
// view as the window's memo would show it at the end (for generate without -o: the file the
// command creates, CR LF line ends), standard error the lines the debug list would have
// received. Exit status: 0 done, 1 puzzle left unsolved, 2 usage or file error.

#include <iostream>

#include "cli/cli.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return rastrix::cli::run(args, std::cin, std::cout, std::cerr);
}

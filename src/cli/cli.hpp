#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/puzzle_collection.hpp"

namespace rastrix::cli {

enum ExitCode { kDone = 0, kUnsolved = 1, kFailure = 2 };

// Writes the puzzles (and, when asked, their solutions) as a PDF file at path; false with the
// reason in error. `pdf` draws with Qt Gui, which the tool's other commands do without, so the
// program hands the writer over before run(); without one, `pdf` reports that it is missing.
using PdfWriter = std::function<bool(const std::string& path, const std::vector<CollectedPuzzle>& puzzles,
                                     bool withSolutions, std::string& error)>;
void setPdfWriter(PdfWriter writer);

// Runs one invocation: args without the program name.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace rastrix::cli

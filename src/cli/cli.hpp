#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rastrix::cli {

enum ExitCode { kDone = 0, kUnsolved = 1, kFailure = 2 };

// Runs one invocation: args without the program name.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace rastrix::cli

#pragma once
// The debug list: the lines of messages a command adds, in order.

#include <string>
#include <vector>

namespace rastrix {

using DebugList = std::vector<std::string>;

}  // namespace rastrix

#pragma once
// A benchmark's puzzle list: its lines, the first `limit` of them when limit >= 0. A file that
// cannot be read gives nothing, and the reason goes to standard error.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "files/text_file.hpp"

inline std::optional<std::vector<std::string>> readPuzzleList(const std::string& file, long limit = -1) {
    std::vector<std::string> lines;
    std::string error;
    if (!rastrix::readLines(file, lines, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return std::nullopt;
    }
    if (limit >= 0 && static_cast<long>(lines.size()) > limit) lines.resize(static_cast<std::size_t>(limit));
    return lines;
}

#pragma once
// The time line of the automatic solving command: "Rechenzeit: ", the microseconds as a whole
// number with grouped digits, " µs"; in single-puzzle mode "Puzzle #n, " in front.

#include <algorithm>
#include <string>
#include <string_view>

namespace rastrix::test {

inline bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits grouped by three with separator, or not grouped at all when separator is empty.
inline bool isGroupedNumber(std::string_view text, std::string_view separator) {
    if (separator.empty()) return allDigits(text);
    std::size_t cut = text.find(separator);
    const std::string_view first = text.substr(0, cut);
    if (!allDigits(first) || first.size() > 3) return false;
    while (cut != std::string_view::npos) {
        text.remove_prefix(cut + separator.size());
        cut = text.find(separator);
        const std::string_view group = text.substr(0, cut);
        if (!allDigits(group) || group.size() != 3) return false;
    }
    return true;
}

// A list run's time line; with puzzleNr > 0 a single puzzle's, naming that number.
inline bool isTimeLine(std::string_view line, int puzzleNr = 0, std::string_view separator = "") {
    std::string_view prefix = "Rechenzeit: ";
    std::string head;
    if (puzzleNr > 0) head = "Puzzle #" + std::to_string(puzzleNr) + ", ";
    head += prefix;
    constexpr std::string_view tail = " µs";
    if (line.size() < head.size() + tail.size() || line.substr(0, head.size()) != head ||
        line.substr(line.size() - tail.size()) != tail)
        return false;
    return isGroupedNumber(line.substr(head.size(), line.size() - head.size() - tail.size()), separator);
}

// Either kind of time line.
inline bool isAnyTimeLine(std::string_view line) {
    if (line.substr(0, 8) != "Puzzle #") return isTimeLine(line);
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || !allDigits(line.substr(8, comma - 8))) return false;
    return isTimeLine(line, std::stoi(std::string(line.substr(8, comma - 8))));
}

}  // namespace rastrix::test

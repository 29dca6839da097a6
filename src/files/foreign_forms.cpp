#include "files/foreign_forms.hpp"

#include "board/value_chars.hpp"
#include "files/puzzle_format.hpp"
#include "files/tuning.hpp"

namespace rastrix {

bool isPassedOver(std::string_view line) { return line.empty() || line.front() == '#'; }

bool isEmptyMark(Kind kind, char c) {
    return c == '.' || c == '-' || c == '_' || (c == '0' && kind == Kind::Sudoku);
}

bool isBareCell(Kind kind, char c) { return charValue(kind, c).has_value() || isEmptyMark(kind, c); }

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isRulingLine(std::string_view line) {
    for (const char c : line)
        if (c != '-' && c != '+' && c != '|' && !isBlank(c)) return false;
    return true;
}

// The cells of a grid row of the kind, or nothing when the line holds a character that is
// neither a cell, a blank nor "|".
std::optional<std::string> rowCells(Kind kind, std::string_view line) {
    std::string cells;
    for (const char c : line) {
        if (isBlank(c) || c == '|') continue;
        if (!isBareCell(kind, c)) return std::nullopt;
        cells += c;
    }
    return cells;
}

// The cells of the grid in lines [first, end) read as the kind, or nothing when they are not
// exactly its rows with ruling lines between them.
std::optional<std::string> gridOfKind(Kind kind, const TextLines& lines, std::size_t first, std::size_t end) {
    const KindFacts& k = facts(kind);
    std::string grid;
    int rows = 0;
    for (std::size_t i = first; i < end; ++i) {
        const std::string_view line = lines[i];
        if (const std::optional<std::string> cells = rowCells(kind, line); cells && count(*cells) == k.edge) {
            if (++rows > k.edge) return std::nullopt;
            grid += *cells;
        } else if (!isRulingLine(line)) {
            return std::nullopt;
        }
    }
    if (rows != k.edge) return std::nullopt;
    return grid;
}

}  // namespace

std::optional<ForeignForm> foreignFormOf(const TextLines& lines) {
    // Each line is counted with one byte for its line end, the least it can have had.
    std::size_t bytes = 0;
    const auto withinReach = [&](std::string_view line) {
        bytes += line.size() + 1;
        return bytes <= tuning::kRecognitionBytes;
    };
    std::size_t first = 0;
    while (first < lines.size() && isPassedOver(lines[first]))
        if (!withinReach(lines[first++])) return std::nullopt;
    if (first == lines.size() || !withinReach(lines[first])) return std::nullopt;
    if (const std::optional<Kind> kind = kindOfLineLength(lines[first].size()))
        return ForeignForm{ForeignForm::Shape::BareLines, *kind, {}};

    std::size_t end = first + 1;
    while (end < lines.size() && !isPassedOver(lines[end]))
        if (!withinReach(lines[end++])) return std::nullopt;
    for (const KindFacts& k : kKinds)
        if (std::optional<std::string> grid = gridOfKind(k.kind, lines, first, end))
            return ForeignForm{ForeignForm::Shape::Grid, k.kind, std::move(*grid)};
    return std::nullopt;
}

bool isRecognisedHead(std::string_view head) {
    if (isRecognisedFirstLine(head.substr(0, head.find_first_of("\r\n")))) return true;
    return foreignFormOf(TextLines::split(head)).has_value();
}

}  // namespace rastrix

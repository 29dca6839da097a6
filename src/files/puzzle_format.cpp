#include "files/puzzle_format.hpp"

#include <algorithm>
#include <array>

#include "board/value_chars.hpp"
#include "files/refusal_words.hpp"

namespace rastrix {

std::string asciiLower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool isHeaderLine(std::string_view line) { return !line.empty() && line.front() == '['; }

bool isRecognisedFirstLine(std::string_view line) { return kindOfKindLine(line) || isHeaderLine(line); }

std::optional<Kind> kindOfKindLine(std::string_view line) {
    std::size_t longest = 0;
    for (const KindFacts& k : kKinds) longest = std::max({longest, k.name.size(), k.alias.size()});
    if (line.size() > longest) return std::nullopt;
    return kindNamed(asciiLower(line));
}

HeaderEffect headerEffect(std::string_view line) {
    if (line == "[Diagonale=false]") return {{}, false};
    if (line == "[Diagonale=true]") return {{}, true};
    return {kindOfListHeader(line), {}};
}

namespace {

// Walks the rows of a board drawn as text, from lines[first] on: a line starting with "-" is a
// separator, every other line is the next row; in a row a value character or a blank takes the
// next column, anything else is skipped. Rows beyond the board's last are not read. Calls
// onValue(x, y, v) for every value character; stops when it returns false. Returns false at
// the first row with more cells than the board has columns.
template <typename Lines, typename OnValue>
bool walkDrawnRows(Kind kind, int lv, const Lines& lines, std::size_t first, OnValue onValue) {
    int y = -1;
    for (std::size_t i = first; i < lines.size() && y < lv; ++i) {
        const std::string_view line = lines[i];
        if (!line.empty() && line.front() == '-') continue;
        ++y;
        int x = -1;
        for (const char c : line) {
            const std::optional<int> v = charValue(kind, c);
            if (!v && c != ' ') continue;
            if (++x > lv) return false;
            if (v && !onValue(x, y, *v)) return true;
        }
    }
    return true;
}

// Places v at (x, y); false when the board refuses it (its row, column or block holds v).
bool placeGiven(Board& b, int x, int y, int v) {
    const int before = b.KV;
    b.SetValue(x, y, v);
    return b.KV < before;
}

PuzzleRead rejectSinglePuzzle(Board& b, DebugList& debug) {
    b.ClrArray(b.kind());
    debug.push_back("LoadSinglePuzzle: " + wrongGivens(1));
    return PuzzleRead::Rejected;
}

}  // namespace

PuzzleRead LoadSinglePuzzle(Board& b, const TextLines& lines, DebugList& debug) {
    const Kind kind = b.kind();
    bool refused = false;
    const bool fits = walkDrawnRows(kind, b.LV(), lines, 1, [&](int x, int y, int v) {
        refused = !placeGiven(b, x, y, v);
        return !refused;
    });
    if (refused) return rejectSinglePuzzle(b, debug);
    if (!fits) {
        debug.push_back(std::string(kRowTooLong) + ".");
        return PuzzleRead::RowTooLong;
    }
    return PuzzleRead::Read;
}

PuzzleRead LoadSinglePuzzleLine(Board& b, std::string_view line, DebugList& debug) {
    return placePuzzleLine(b, line) ? PuzzleRead::Read : rejectSinglePuzzle(b, debug);
}

std::string puzzleLineFromView(Kind kind, const std::vector<std::string>& view) {
    const KindFacts& k = facts(kind);
    std::string line(toSize(k.lineLength()), '|');
    walkDrawnRows(kind, k.highestValue(), view, 0, [&](int x, int y, int v) {
        at(line, y * k.edge + x) = valueChar(kind, v);
        return true;
    });
    return line;
}

bool placePuzzleLine(Board& b, std::string_view line) {
    const Kind kind = b.kind();
    const int n = b.size();
    bool allPlaced = true;
    for (int k = 0; k < count(line); ++k)
        if (const auto v = charValue(kind, at(line, k))) allPlaced &= placeGiven(b, k % n, k / n, *v);
    return allPlaced;
}

bool givesAValueTwice(Kind kind, std::string_view line) {
    const KindFacts& k = facts(kind);
    std::array<Mask, MaxVal + 1> rows{};
    std::array<Mask, MaxVal + 1> columns{};
    std::array<Mask, MaxVal + 1> blocks{};
    for (int i = 0; i < count(line); ++i) {
        const std::optional<int> v = charValue(kind, at(line, i));
        if (!v) continue;
        const int x = i % k.edge;
        const int y = i / k.edge;
        const int b = blockAt(x, y, k.blockEdge);
        const Mask bit = bitOf(*v);
        if (((at(rows, y) | at(columns, x) | at(blocks, b)) & bit) != 0) return true;
        at(rows, y) |= bit;
        at(columns, x) |= bit;
        at(blocks, b) |= bit;
    }
    return false;
}

bool keepsGivens(const Board& b, std::string_view line) {
    const Kind kind = b.kind();
    const int n = b.size();
    for (int k = 0; k < count(line) && k < n * n; ++k)
        if (const auto v = charValue(kind, at(line, k)); v && b.Arr[k % n][k / n].Value != *v)
            return false;
    return true;
}

std::string solutionLine(const Board& b, char emptyMark) {
    const Kind kind = b.kind();
    std::string s;
    s.reserve(toSize(b.kindFacts().lineLength()));
    for (int y = 0; y <= b.LV(); ++y)
        for (int x = 0; x <= b.LV(); ++x) {
            const int v = b.Arr[x][y].Value;
            s += v >= 0 ? valueChar(kind, v) : emptyMark;
        }
    return s;
}

}  // namespace rastrix

#include "files/puzzle_format.hpp"

#include "board/value_chars.hpp"

namespace rastrix {

std::string asciiLower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool isHeaderLine(std::string_view line) { return !line.empty() && line.front() == '['; }

HeaderEffect headerEffect(std::string_view line) {
    if (line == "[Matrix=9x9]") return {"sudoku", {}};
    if (line == "[Matrix=16x16]") return {"tetradoku", {}};
    if (line == "[Matrix=25x25]") return {"pentadoku", {}};
    if (line == "[Diagonale=false]") return {{}, false};
    if (line == "[Diagonale=true]") return {{}, true};
    return {};
}

std::string_view matrixHeader(Kind kind) {
    switch (kind) {
        case Kind::Sudoku: return "[Matrix=9x9]";
        case Kind::Tetradoku: return "[Matrix=16x16]";
        case Kind::Pentadoku: return "[Matrix=25x25]";
    }
    return {};
}

bool LoadSinglePuzzle(Board& b, const std::vector<std::string>& lines, DebugList& debug) {
    const Kind kind = b.kind();
    const std::size_t count = lines.size();
    int y = -1;
    for (std::size_t i = 1; i < count && y < b.LV; ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line.front() == '-') continue;
        ++y;
        int x = -1;
        for (const char c : line) {
            const std::optional<int> v = charValue(kind, c);
            if (!v && c != ' ') continue;
            if (++x > b.LV) {
                debug.push_back("Fehler in Datei.");
                return false;
            }
            if (v) b.SetValue(x, y, *v);
        }
    }
    return true;
}

int puzzleLineLength(const Board& b) { return b.size() * b.size(); }

void placePuzzleLine(Board& b, std::string_view line) {
    const Kind kind = b.kind();
    const int n = b.size();
    for (int k = 0; k < static_cast<int>(line.size()); ++k)
        if (const auto v = charValue(kind, line[static_cast<std::size_t>(k)])) b.SetValue(k % n, k / n, *v);
}

bool keepsGivens(const Board& b, std::string_view line) {
    const Kind kind = b.kind();
    const int n = b.size();
    for (int k = 0; k < static_cast<int>(line.size()) && k < n * n; ++k)
        if (const auto v = charValue(kind, line[static_cast<std::size_t>(k)]); v && b.Arr[k % n][k / n].Value != *v)
            return false;
    return true;
}

std::string solutionLine(const Board& b) {
    const Kind kind = b.kind();
    std::string s;
    s.reserve(static_cast<std::size_t>(puzzleLineLength(b)));
    for (int y = 0; y <= b.LV; ++y)
        for (int x = 0; x <= b.LV; ++x) {
            const int v = b.Arr[x][y].Value;
            s += v >= 0 ? valueChar(kind, v) : '|';
        }
    return s;
}

}  // namespace rastrix

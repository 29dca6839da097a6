/*
 * Turns a board into lines of text in two forms. The board view draws the rows with block
 * separators, and the candidate listing appends the open values of cells and units to a debug
 * list. Both only read the board, and in the listing a cell or unit with nothing open gets no
 * line.
 */
#include "board/text_view.hpp"

#include "board/value_chars.hpp"

namespace rastrix {

namespace {

const std::string kRule(35, '-');

// "1 2 9 ": each value plus FV in decimal, followed by a blank.
std::string listedValues(const Board& b, Mask m) {
    // Only bits 0 .. LV are listed. On a 9 x 9 board bits 0 and 8 give "1 9 ", since FV is 1
    // there.
    std::string s;
    forEachValue(m & fullMask(b.LV()), [&](int v) { s += std::to_string(v + b.FV()) + ' '; });
    return s;
}

void appendUnitLines(const Board& b, DebugList& debug, const char* heading, const char* label,
                     const Mask* masks) {
    debug.push_back(kRule);
    debug.push_back(heading);
    for (int i = 0; i <= b.LV(); ++i) {
        const std::string s = listedValues(b, masks[i]);
        if (!s.empty()) debug.push_back(label + std::to_string(i) + ": " + s);
    }
}

}  // namespace

std::string separatorLine(const Board& b) {
    std::string s;
    // The dashes match the cells of a block and each 'x' falls under a '|' of the rows, so the
    // line is as wide as a row.
    for (int block = 0; block < b.BW(); ++block) {
        if (block > 0) s += 'x';
        s.append(toSize(b.BW()), '-');
    }
    return s;
}

std::vector<std::string> boardView(const Board& b) {
    std::vector<std::string> lines;
    const Kind kind = b.kind();
    for (int y = 0; y <= b.LV(); ++y) {
        if (y > 0 && y % b.BW() == 0) lines.push_back(separatorLine(b));
        std::string row;
        for (int x = 0; x <= b.LV(); ++x) {
            if (x > 0 && x % b.BW() == 0) row += '|';
            const int v = b.Arr[x][y].Value;
            row += v >= 0 ? valueChar(kind, v) : ' ';
        }
        lines.push_back(row);
    }
    return lines;
}

void appendCandidateListing(const Board& b, DebugList& debug) {
    debug.push_back(kRule);
    debug.push_back("Mögliche Kandidaten für die Felder:");
    for (int y = 0; y <= b.LV(); ++y)
        for (int x = 0; x <= b.LV(); ++x) {
            // A filled cell has an empty candidate set, so it yields an empty string and is
            // skipped.
            const std::string s = listedValues(b, b.Arr[x][y].Cand);
            if (!s.empty())
                debug.push_back("(" + std::to_string(x) + "," + std::to_string(y) + "): " + s);
        }
    appendUnitLines(b, debug, "Mögliche Kandidaten für die Spalten:", "x=", b.ArrX);
    appendUnitLines(b, debug, "Mögliche Kandidaten für die Zeilen:", "y=", b.ArrY);
    appendUnitLines(b, debug, "Mögliche Kandidaten für die Blöcke:", "b=", b.ArrB);
    debug.push_back(kRule);
}

}  // namespace rastrix

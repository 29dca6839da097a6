// A puzzle list of any content and any puzzle numbers, chosen as the user or the solving
// command would: never a read past the end, a returned line index that is safe to use, and a
// sound board after every choice.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "files/puzzle_format.hpp"
#include "app/session.hpp"
#include "files/text_file.hpp"
#include "fuzz_check.hpp"

using namespace rastrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Layout: one byte with the number of choices (up to 7), four bytes per choice, the rest
    // is the list behind a header line.
    if (size < 1) return 0;
    const std::size_t choices = data[0] % 8;
    if (size < 1 + 4 * choices) return 0;
    const std::uint8_t* rest = data + 1 + 4 * choices;
    std::string text = "[";
    text.append(reinterpret_cast<const char*>(rest), size - 1 - 4 * choices);

    Session s;
    s.openLines(splitLines(text), "fuzz.txt");
    fuzz::require(s.lastOpened() == OpenedFile::PuzzleList, "a first line with [ is a list");
    for (std::size_t k = 0; k < choices; ++k) {
        std::int32_t nr = 0;
        std::memcpy(&nr, data + 1 + 4 * k, 4);
        const int line = s.takeListPuzzle(nr).lineIndex;
        fuzz::require(line == -1 || (line >= 0 && static_cast<std::size_t>(line) < s.fileLines.size() &&
                                     !isHeaderLine(s.fileLines[static_cast<std::size_t>(line)])),
                      "line index of a puzzle");
        fuzz::requireInvariants(s.board);
        s.choosePuzzle(nr);
        fuzz::requireInvariants(s.board);
    }
    return 0;
}

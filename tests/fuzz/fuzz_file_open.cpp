// Any bytes as the content of an opened file: recognition (the head check included), the
// single-puzzle reader, the readers of other programs' forms and the list loader must read them
// as the rules say, without a crash or a hang, and leave a sound board.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/text_view.hpp"
#include "app/session.hpp"
#include "files/foreign_forms.hpp"
#include "files/puzzle_format.hpp"
#include "files/text_file.hpp"
#include "files/tuning.hpp"
#include "fuzz_check.hpp"

using namespace rastrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Session s;
    s.openLines(splitLines(text), "fuzz.txt");
    fuzz::requireInvariants(s.board);
    // A file that fits in the room recognition reads is judged on all of it: the head check that
    // decides whether to read on must agree with what opening makes of it.
    if (size <= tuning::kRecognitionBytes)
        fuzz::require(isRecognisedHead(text) == (s.lastOpened() != OpenedFile::Unrecognised), "head check agrees");
    s.listCandidates();
    const std::size_t width = static_cast<std::size_t>(s.board.size() + s.board.BW() - 1);
    fuzz::require(s.boardText.size() == width, "view line count");
    for (const auto& line : s.boardText) fuzz::require(line.size() == width, "view line width");
    fuzz::require(s.puzzleNumber.value >= 1 && s.puzzleNumber.value <= s.puzzleNumber.max, "puzzle number in range");
    return 0;
}

#pragma once
// The files layer's tuned values, one row each, with what chose it. None was chosen by a
// measurement; bench/limits.sh times reading and writing the large and odd files they bear on.

#include <cstddef>

namespace rastrix::tuning {

// ---- Reading (files/text_file.cpp, files/puzzle_format.hpp) ----

// How far a file is read before it is recognised: by hand, not measured. Its first line decides
// for the two puzzle formats, and a kind line is a few bytes long; the forms of other programs
// (files/foreign_forms.hpp) are looked for within this room, and a foreign file of any size
// costs no more than this to refuse.
inline constexpr std::size_t kRecognitionBytes = std::size_t{64} << 10;
// The most one read call asks for: by hand, not measured; often enough between pieces to see a
// cancel request and to show progress, few enough calls to cost nothing beside the copying.
inline constexpr std::size_t kReadPiece = std::size_t{8} << 20;
// The buffer a pipe or device is first read into (a regular file gets its size): by hand, not
// measured; it doubles as it fills.
inline constexpr std::size_t kFirstStreamRoom = std::size_t{1} << 16;
// How often a file that changed while it was read is read again before that is reported: by
// hand, not measured.
inline constexpr int kReadAttempts = 3;

// ---- Writing (files/text_file.cpp) ----

// The pieces a file is written in: by hand, not measured; large enough that a write costs little
// per byte, small beside a list's size.
inline constexpr std::size_t kWritePiece = std::size_t{1} << 20;
// Links in a row that a write follows to the file it replaces before it calls them a circle: the
// limit Linux itself follows (40), not measured.
inline constexpr int kMostLinksFollowed = 40;

}  // namespace rastrix::tuning

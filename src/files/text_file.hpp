#pragma once
// Text files as lists of lines. Reading takes CR LF, LF or CR as a line end; writing ends every
// line with CR LF. A write goes to a temporary file beside the target, which is renamed into
// place only when everything has been written, so a failed write never harms the old file.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_lines.hpp"

namespace rastrix {

// Splits text into lines. A last line without a line end counts; an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// Shared with a thread that watches a read: how far it has got, and a request to stop.
struct ReadControl {
    std::atomic<bool> cancel{false};
    std::atomic<long long> bytesRead{0};
    std::atomic<long long> bytesTotal{0};  // the file's size when the read began, 0 when unknown
};

// Whether a file is worth reading whole, judged on its head: its first `bytes` bytes, or all of
// it when it is shorter. The head's last line may be cut off.
struct HeadCheck {
    std::size_t bytes = 0;
    std::function<bool(std::string_view head)> accepts;
};

// Reads the file at path into lines, as the file was at one moment: a file that changes while
// it is read is read again, and one that keeps changing is reported. On failure returns false,
// leaves lines untouched and sets error to a message naming the file and the reason; a read
// cancelled through control fails with an empty error.
//
// With a check, the file is read no further than check.bytes until its head has passed:
// a file that fails it gives the lines within those bytes, less a line that they cut off, and
// its rest is never read.
bool readLines(const std::string& path, TextLines& lines, std::string& error, ReadControl* control = nullptr,
               const HeadCheck& check = {});
// The same, each line as a string of its own (for small files).
bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error);

// Writes lines, each followed by CR LF. On failure returns false with the message in error;
// the file that stood at path before is left as it was.
bool writeLines(const std::string& path, const std::vector<std::string>& lines, std::string& error);
bool writeLines(const std::string& path, const TextLines& lines, std::string& error);

// Writes data as it is, the same way (a binary file such as a PDF).
bool writeFileData(const std::string& path, const std::string& data, std::string& error);

// The reason for errno code err, in German.
std::string fileErrorText(int err);

// Test seam: while set, every write of file data stops with an input/output error once `bytes`
// bytes of that file have been written. -1 switches it off. Kept in the program because a disk
// that fails in the middle of a write cannot be had on demand, and only this shows that a failed
// write leaves the file it was to replace as it was.
void failWritesAfterForTesting(long long bytes);

// Test seam: while set, runs after every read of a file's bytes with the number of bytes that
// read gave (0 at the end of the file), to count them or to change the file meanwhile. Kept in
// the program because only a step inside the read can change or remove a file between two of its
// reads at a known point, and count how far a refused file was read.
void afterEveryReadForTesting(std::function<void(std::size_t bytes)> hook);

}  // namespace rastrix

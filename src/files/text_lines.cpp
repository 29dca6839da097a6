/*
 * Keeps a text as one block of bytes plus a table of where its lines lie. forEachLine finds the
 * line ends, findLines packs each line's start and line-end length into one number, and operator[]
 * turns two neighbouring entries back into a view. A replacement goes into changed_ when the
 * length stays the same and into resized_ when it differs, so the text and bounds that copies
 * share are not written again after construction.
 */
#include "files/text_lines.hpp"

#include "board/indexing.hpp"

#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

namespace rastrix {

namespace {

// Calls onLine(first, end, endLength) for every line of text[0, size) in order: the line is
// [first, end), its line end (0, 1 or 2 bytes) follows. Where the processor has SSE2, sixteen
// bytes at a time are tested for CR and LF.
template <typename OnLine>
void forEachLine(const char* text, std::size_t size, OnLine onLine) {
    // Start of the current line. After a CR LF it lies beyond the LF, so the tests against first
    // pass over that LF.
    std::size_t first = 0;
    const auto lineEndAt = [&](std::size_t end) {
        // The next byte is looked up in the text, not in the block's bits, so a CR that ends one
        // block still pairs with an LF that begins the next.
        const std::size_t endLength = text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1;
        onLine(first, end, endLength);
        first = end + endLength;
    };
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        auto ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
        while (ends != 0) {
            const std::size_t end = i + toSize(std::countr_zero(ends));
            ends &= ends - 1;
            if (end >= first) lineEndAt(end);  // else the LF of a CR LF
        }
    }
#endif
    for (; i < size; ++i)
        if ((text[i] == '\n' || text[i] == '\r') && i >= first) lineEndAt(i);
    // A text that ends with a line end has first == size here and gets no extra empty line.
    if (first < size) onLine(first, size, std::size_t{0});
}

}  // namespace

TextBuffer::TextBuffer(std::size_t capacity) {
    // mmap refuses a length of zero, so an empty buffer keeps a null data_ and release() has
    // nothing to unmap.
    if (capacity == 0) return;
    void* room = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(room, capacity, MADV_HUGEPAGE);
#endif
    data_ = static_cast<char*>(room);
    capacity_ = capacity;
}

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

TextBuffer::~TextBuffer() { release(); }

void TextBuffer::release() {
    if (data_ != nullptr) ::munmap(data_, capacity_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

// The larger buffer is had before the old one is given up, so a failed allocation leaves this
// buffer as it was.
void TextBuffer::grow(std::size_t capacity) {
    if (capacity <= capacity_) return;
    TextBuffer larger(capacity);
    if (size_ > 0) std::memcpy(larger.data(), data_, size_);
    larger.setSize(size_);
    *this = std::move(larger);
}

TextLines::TextLines(TextBuffer text) : shared_(std::make_shared<Shared>()) {
    shared_->text = std::move(text);
    findLines();
}

TextLines TextLines::split(std::string_view text) {
    TextBuffer copy(text.size());
    copy.setSize(text.size());
    if (!text.empty()) std::memcpy(copy.data(), text.data(), text.size());
    return TextLines(std::move(copy));
}

// The strings are packed with no line ends between them, so an element that contains a line feed
// remains one line. For "ab", "" and "c" the bounds are 0, 2, 2, 3.
TextLines::TextLines(const std::vector<std::string>& lines) : shared_(std::make_shared<Shared>()) {
    std::size_t total = 0;
    for (const auto& line : lines) total += line.size();
    TextBuffer& text = shared_->text;
    text = TextBuffer(total);
    text.setSize(total);
    shared_->bounds.reserve(lines.size() + 1);
    std::size_t at = 0;
    for (const auto& line : lines) {
        shared_->bounds.push_back(at);
        if (!line.empty()) std::memcpy(text.data() + at, line.data(), line.size());
        at += line.size();
    }
    shared_->bounds.push_back(total);
    lineCount_ = lines.size();
}

// Counts the lines first, so that the bounds take their final size at once.
void TextLines::findLines() {
    const char* text = shared_->text.data();
    const std::size_t size = shared_->text.size();
    std::size_t lines = 0;
    forEachLine(text, size, [&](std::size_t, std::size_t, std::size_t) { ++lines; });
    std::vector<std::uint64_t>& bounds = shared_->bounds;
    bounds.resize(lines + 1);
    std::size_t i = 0;
    forEachLine(text, size, [&](std::size_t first, std::size_t, std::size_t endLength) {
        bounds[i++] = first | (std::uint64_t{endLength} << kEndShift);
    });
    bounds[lines] = size;
    lineCount_ = lines;
}

const std::string_view TextLines::operator[](std::size_t i) const {
    if (!resized_.empty()) {
        const auto found = resized_.find(i);
        if (found != resized_.end()) return found->second;
    }
    const std::uint64_t bound = shared_->bounds[i];
    const std::size_t first = bound & kOffsetMask;
    const std::size_t end = (shared_->bounds[i + 1] & kOffsetMask) - (bound >> kEndShift);
    if (end == first) return {};  // also for a text of no bytes, which has no buffer
    return {bytes() + first, end - first};
}

void TextLines::replace(std::size_t i, std::string_view line) {
    const std::string_view old = (*this)[i];
    // A line once in resized_ stays there even if its new text has the original length, because
    // operator[] looks there first and would hide bytes written to the buffer.
    if (old.size() != line.size() || resized_.count(i) != 0) {
        resized_[i] = std::string(line);
        return;
    }
    // Copies of this object share changed_ too, so it is written only while this object is its one
    // owner. bytes() still gives the previous version here, which carries earlier replacements
    // over.
    if (!changed_ || changed_.use_count() > 1) {
        const std::size_t size = shared_->text.size();
        auto copy = std::make_shared<TextBuffer>(size);
        if (size > 0) std::memcpy(copy->data(), bytes(), size);
        copy->setSize(size);
        changed_ = std::move(copy);
    }
    const std::size_t first = shared_->bounds[i] & kOffsetMask;
    std::memcpy(changed_->data() + first, line.data(), line.size());
}

std::vector<std::string> TextLines::toStrings() const {
    std::vector<std::string> lines;
    lines.reserve(size());
    for (const std::string_view line : *this) lines.emplace_back(line);
    return lines;
}

// Compares the text of the lines only: the same lines ended by LF and by CR LF are equal.
bool operator==(const TextLines& a, const TextLines& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

bool operator==(const TextLines& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace rastrix

#pragma once
// The lines of a text held in one buffer: each line is a view into the text as it was read, so a
// list of a million puzzles costs its bytes and a few more per line, not a string per line.
// Copies share the text. Replacing a line copies the text once, for the copy that changes; a
// replacement of another length than the line is kept beside it.
//
// Splitting: CR LF, LF or CR end a line; a last line without a line end counts; an empty text
// has no lines.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rastrix {

// Room for a text's bytes. Large buffers are taken in huge pages where the system offers them:
// filling a buffer of a hundred megabytes then costs a few dozen page faults, not tens of
// thousands.
class TextBuffer {
public:
    TextBuffer() = default;
    // Throws std::bad_alloc when the room cannot be had.
    explicit TextBuffer(std::size_t capacity);
    TextBuffer(TextBuffer&& other) noexcept;
    TextBuffer& operator=(TextBuffer&& other) noexcept;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer();

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void setSize(std::size_t size) { size_ = size; }
    // Moves the bytes to a buffer of at least this capacity.
    void grow(std::size_t capacity);

private:
    void release();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class TextLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TextLines* lines, std::size_t i) : lines_(lines), i_(i) {}
        std::string_view operator*() const { return (*lines_)[i_]; }
        std::string_view operator[](difference_type n) const { return (*lines_)[i_ + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { auto old = *this; ++i_; return old; }
        const_iterator& operator--() { --i_; return *this; }
        const_iterator operator--(int) { auto old = *this; --i_; return old; }
        const_iterator& operator+=(difference_type n) { i_ += static_cast<std::size_t>(n); return *this; }
        const_iterator& operator-=(difference_type n) { i_ -= static_cast<std::size_t>(n); return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

    private:
        const TextLines* lines_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    TextLines() = default;
    // The lines of text, split at its line ends.
    explicit TextLines(TextBuffer text);
    static TextLines split(std::string_view text);
    // Each element one line, as it is.
    TextLines(const std::vector<std::string>& lines);  // NOLINT(google-explicit-constructor)

    std::size_t size() const { return lineCount_; }
    bool empty() const { return lineCount_ == 0; }
    // Const, so that assigning to a line does not compile: replace() changes a line.
    const std::string_view operator[](std::size_t i) const;
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[lineCount_ - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, lineCount_}; }

    // Puts line in place of line i (i < size()).
    void replace(std::size_t i, std::string_view line);

    std::vector<std::string> toStrings() const;

    friend bool operator==(const TextLines& a, const TextLines& b);
    friend bool operator==(const TextLines& a, const std::vector<std::string>& b);

private:
    struct Shared {
        TextBuffer text;
        // Per line its first byte, with the length of the line end behind it in the top two
        // bits; one more entry holds the text's size.
        std::vector<std::uint64_t> bounds;
    };
    static constexpr int kEndShift = 62;
    static constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << kEndShift) - 1;

    void findLines();
    const char* bytes() const { return changed_ ? changed_->data() : shared_->text.data(); }

    std::shared_ptr<Shared> shared_;  // the text as read and where its lines lie
    std::size_t lineCount_ = 0;
    std::shared_ptr<TextBuffer> changed_;  // after a replacement: this copy's own bytes
    std::map<std::size_t, std::string> resized_;  // replacements of another length than the line
};

}  // namespace rastrix

#pragma once
// The fuzzer's input read a byte at a time; past its end every byte reads as 0.

#include <cstddef>
#include <cstdint>

namespace rastrix::fuzz {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    int next() { return pos_ < size_ ? data_[pos_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace rastrix::fuzz

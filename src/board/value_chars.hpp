#pragma once
// The characters that stand for values, as the kind table gives them: "1".."9" for 9 x 9,
// "0".."9" and "A".."F" for 16 x 16, "A".."Y" for 25 x 25. Written in upper case; read in
// either case.

#include <array>
#include <cstdint>
#include <optional>

#include "board/kinds.hpp"

namespace rastrix {

constexpr char valueChar(Kind kind, int v) { return at(facts(kind).valueChars, v); }

namespace detail {

// For every kind and byte: its value, or -1 for a byte that is no value character of the kind.
inline constexpr auto kCharValues = [] {
    std::array<std::array<std::int8_t, 256>, kKinds.size()> table{};
    for (int k = 0; k < count(kKinds); ++k) {
        auto& values = at(table, k);
        values.fill(-1);
        const std::string_view chars = at(kKinds, k).valueChars;
        for (int v = 0; v < count(chars); ++v) {
            const char c = at(chars, v);
            at(values, static_cast<unsigned char>(c)) = static_cast<std::int8_t>(v);
            if (c >= 'A' && c <= 'Z') at(values, c - 'A' + 'a') = static_cast<std::int8_t>(v);
        }
    }
    return table;
}();

}  // namespace detail

// The value of a value character of the kind, or nothing for any other character.
constexpr std::optional<int> charValue(Kind kind, char c) {
    const int v = at(at(detail::kCharValues, static_cast<int>(kind)), static_cast<unsigned char>(c));
    if (v < 0) return std::nullopt;
    return v;
}

}  // namespace rastrix

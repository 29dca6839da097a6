/*
 * Rounds a number, prints its magnitude and rebuilds the digits with separators between groups.
 */
#include "app/number_text.hpp"

#include <cmath>
#include <cstdio>

namespace rastrix {

std::string groupedWholeNumber(double value, std::string_view separator) {
    const double rounded = std::round(value);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(rounded));
    const std::string_view digits(buffer);

    std::string text = rounded < 0 ? "-" : "";
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // For 1234568, n is 7, so separators go before i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text;
}

}  // namespace rastrix

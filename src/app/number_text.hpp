#pragma once

#include <string>
#include <string_view>

namespace rastrix {

// A number rounded to a whole number (halves away from zero), its digits grouped by three
// with separator ("" for none): 1234567.5 with "." gives "1.234.568".
std::string groupedWholeNumber(double value, std::string_view separator);

}  // namespace rastrix

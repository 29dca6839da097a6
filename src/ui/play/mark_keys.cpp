/*
 * Reads Alt with a letter or digit key as a value of the kind.
 */
#include "ui/play/mark_keys.hpp"

#include "board/value_chars.hpp"

namespace rastrix::ui {

std::optional<int> oneOffMarkValue(Kind kind, const QKeyEvent& event) {
    // Without the keypad flag, Alt with a keypad digit passes too.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::AltModifier) return std::nullopt;
    const int key = event.key();
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if (!digit && !letter) return std::nullopt;
    // Qt's codes for these keys equal the ASCII characters, which makes the cast exact.
    return charValue(kind, static_cast<char>(key));
}

}  // namespace rastrix::ui

#pragma once
// The one-off mark: Alt with a value's key toggles that mark whatever the mark mode. The key is
// read by what it is (QKeyEvent::key(): the letter of a letter key, the digit of an unshifted
// digit key), not by the text it types, so that the layout does not matter as long as the key
// types the value bare. Strg stays out (Strg+Y and Strg+Z are commands; on some systems AltGr
// arrives as Strg+Alt) and so does Umschalt (Umschalt+1 types "!" on a German keyboard).

#include <QKeyEvent>
#include <optional>

#include "board/kinds.hpp"

namespace rastrix::ui {

// The value whose mark the key asks to toggle, or nothing.
std::optional<int> oneOffMarkValue(Kind kind, const QKeyEvent& event);

}  // namespace rastrix::ui

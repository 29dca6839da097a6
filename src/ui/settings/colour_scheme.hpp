#pragma once
// The colour scheme of both windows: a light or a dark palette for the whole program, or the
// desktop's own ("System"). The board's colours follow the palette (sheet/board_colours.hpp).
// Qt 6.4 tells no colour-scheme preference of its own: "System" asks the desktop portal's
// appearance setting where there is one, and otherwise judges the desktop palette's window
// colour.

#include <QPalette>
#include <optional>

#include "ui/settings/play_settings.hpp"

namespace rastrix::ui {

// The program's own palettes for the two schemes.
QPalette lightPalette();
QPalette darkPalette();

// Whether a palette is a dark one: its window colour is.
bool isDarkPalette(const QPalette& palette);

// Whether scheme comes out dark: "System" goes by what the desktop said (portalSaysDark), else
// by its palette.
bool schemeIsDark(ColourScheme scheme, std::optional<bool> portalSaysDark, const QPalette& desktop);

// The desktop portal's answer to "prefers a dark scheme?", if a portal answers (soon).
std::optional<bool> portalPrefersDark();

// Sets the application's palette for scheme: the desktop's palette when it already is as light or
// as dark as the scheme asks, else the program's own. The desktop's palette is the one the
// application had before the first call.
void applyColourScheme(ColourScheme scheme);

}  // namespace rastrix::ui

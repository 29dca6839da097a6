#pragma once
// The program's own pictures: the application icon (built from icon/rastrix.svg into the
// program's resources), the menu pictures (built from menu/*.svg) and the green check mark of
// the about window's button.

#include <QIcon>

namespace rastrix::ui {

// The icon in 16, 32, 48, 64, 128 and 256 pixels.
QIcon applicationIcon();

// The menu picture of that name (the file menu/NAME.svg), in 16, 24, 32 and 48 pixels; a null
// icon for a name the program has no picture of.
QIcon menuPicture(const QString& name);

// A green check mark, 16 x 16 (and 32 x 32 for high-density screens).
QIcon greenCheckMark();

}  // namespace rastrix::ui

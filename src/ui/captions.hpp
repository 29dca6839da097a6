#pragma once
// The window captions, built from the program's version.

#include <QString>

#include "board/board.hpp"

namespace rastrix::ui {

inline QString versionText() { return QString::fromLatin1(Version.data(), static_cast<qsizetype>(Version.size())); }

// "Rastrix v0.7"
inline QString mainCaption() { return QStringLiteral("Rastrix ") + versionText(); }

// "Rastrix v0.7 About"
inline QString aboutCaption() { return mainCaption() + QStringLiteral(" About"); }

}  // namespace rastrix::ui

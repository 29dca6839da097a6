#pragma once
// The text of a saved game: a JSON object, tagged with the format's name and version.
//
// Versions. `kVersion` is the version this program writes. The reader takes every version from
// 1 up to its own, so that a save from an older program still loads:
//  - a later version may add fields; the reader takes a field that an older save lacks as its
//    default, which must mean what the older program did (no hints counted: 0, and so on);
//  - a field never changes its meaning or its form. A change that cannot keep to that gets
//    a new version and, in `decode`, a step that turns the version before it into the new one,
//    so that each older version is read through the steps that follow it;
//  - a save of a later version than the program's is not read (it is reported as newer), and
//    neither is text that is no save of this format (foreign) or a save with a field that is
//    missing or out of range (damaged).

#include <QByteArray>

#include "ui/play/saves/saved_game.hpp"

namespace rastrix::ui {

struct SaveReading {
    enum class Outcome { Read, Damaged, Foreign, Newer };
    Outcome outcome = Outcome::Damaged;
    SavedGame game;  // when read
};

class SaveFormat {
public:
    static constexpr int kVersion = 1;

    static QByteArray encode(const SavedGame& game);
    // Checks the form and ranges of every field, not whether the history fits the cells.
    static SaveReading decode(const QByteArray& text);
};

}  // namespace rastrix::ui

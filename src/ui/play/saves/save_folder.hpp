#pragma once
// The saved games of the board window: one file per puzzle, named after the puzzle, in a folder
// of the user's data ("spiele" in the program's AppDataLocation). A file is written whole under
// a temporary name and then renamed over the old one, so that a save is always either the old
// state or the new one. A file that is no save of its puzzle is renamed aside, never deleted.

#include <QString>
#include <optional>
#include <vector>

#include "ui/play/saves/save_format.hpp"
#include "ui/play/saves/saved_game.hpp"

namespace rastrix::ui {

class SaveFolder {
public:
    static QString standardPath();
    explicit SaveFolder(QString path = standardPath());

    QString filePath(const PuzzleKey& puzzle) const;

    struct Loaded {
        std::optional<SavedGame> game;
        // A file that was there but held no save of the puzzle: why, and the name (without
        // folder) it was set aside under, empty when it could not be renamed.
        std::optional<SaveReading::Outcome> problem;
        QString setAsideAs;
    };
    // The puzzle's save; nothing when there is none.
    Loaded load(const PuzzleKey& puzzle);
    // Renames the puzzle's save aside, e.g. one whose history does not fit; returns the new
    // name without folder, empty when it could not be renamed.
    QString setAside(const PuzzleKey& puzzle);
    // False with error set when the file could not be written; the old save then stays.
    bool write(const SavedGame& game, QString& error);
    void remove(const PuzzleKey& puzzle);
    // The saves of unsolved games that can be read, the last played first.
    std::vector<SavedGame> unfinished() const;

private:
    // The save at path as written, if it is one.
    static SaveReading read(const QString& path);

    QString path_;
};

}  // namespace rastrix::ui

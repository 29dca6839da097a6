#pragma once
// The player's settings: how the board window highlights and keeps marks, and the colour
// scheme of both windows. Kept with QSettings (~/.config/Rastrix/Rastrix.conf); a missing or
// unreadable value keeps its default.

namespace rastrix::ui {

enum class ColourScheme { Light, Dark, System };

struct PlaySettings {
    bool highlightHouses = true;         // the selected cell's row, column, block (and diagonal)
    bool highlightSameValue = true;      // cells and marks holding the selected cell's value
    bool removeMarksOnPlacement = true;  // placing a value removes it from its peers' marks
    ColourScheme colourScheme = ColourScheme::System;

    static PlaySettings load();
    void save() const;

    bool operator==(const PlaySettings&) const = default;
};

}  // namespace rastrix::ui

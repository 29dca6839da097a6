/*
 * Reads and writes the player's settings as single QSettings entries. load falls back to the
 * defaults of a fresh PlaySettings entry by entry, and save writes every entry, so both must cover
 * the same fields under the same keys.
 */
#include "ui/settings/play_settings.hpp"

#include <QSettings>
#include <QString>

namespace rastrix::ui {

namespace {

// These keys are stored on the user's machine: renaming one makes the value saved under the old
// key go unread.
constexpr const char* kHighlightHouses = "spielbrett/hervorheben_bereiche";
constexpr const char* kHighlightSameValue = "spielbrett/hervorheben_gleiche_werte";
constexpr const char* kRemoveMarks = "spielbrett/notizen_entfernen";
constexpr const char* kColourScheme = "darstellung/farbschema";

// The reverse of nameOf. Any unknown text, an empty one included, gives System, and the comparison
// is case-sensitive.
ColourScheme schemeNamed(const QString& name) {
    if (name == QLatin1String("hell")) return ColourScheme::Light;
    if (name == QLatin1String("dunkel")) return ColourScheme::Dark;
    return ColourScheme::System;
}

QString nameOf(ColourScheme scheme) {
    switch (scheme) {
        case ColourScheme::Light: return QStringLiteral("hell");
        case ColourScheme::Dark: return QStringLiteral("dunkel");
        case ColourScheme::System: break;
    }
    return QStringLiteral("system");
}

}  // namespace

PlaySettings PlaySettings::load() {
    const QSettings store;
    const PlaySettings defaults;
    PlaySettings s;
    s.highlightHouses = store.value(kHighlightHouses, defaults.highlightHouses).toBool();
    s.highlightSameValue = store.value(kHighlightSameValue, defaults.highlightSameValue).toBool();
    s.removeMarksOnPlacement = store.value(kRemoveMarks, defaults.removeMarksOnPlacement).toBool();
    // The default is passed as its stored name, so that a missing entry takes the same path
    // through schemeNamed as a saved one.
    s.colourScheme = schemeNamed(store.value(kColourScheme, nameOf(defaults.colourScheme)).toString());
    return s;
}

void PlaySettings::save() const {
    QSettings store;
    store.setValue(kHighlightHouses, highlightHouses);
    store.setValue(kHighlightSameValue, highlightSameValue);
    store.setValue(kRemoveMarks, removeMarksOnPlacement);
    store.setValue(kColourScheme, nameOf(colourScheme));
}

}  // namespace rastrix::ui

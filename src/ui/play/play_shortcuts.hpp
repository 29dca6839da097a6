#pragma once
// The board window's keys, in one table for the window, its tooltips and the help. None of them
// is a value of any kind, nor Umschalt with one: values are typed bare (1-9, 0-F, A-Y; on a
// German keyboard Umschalt+1 types "!"), so commands take F keys and Strg with a letter that is
// no value on its own (Strg alone never types). Alt with a value key is the one-off mark.

#include <QKeySequence>
#include <QString>
#include <array>

namespace rastrix::ui {

enum class PlayCommand { MarkMode, AllMarks, Check, Hint, Reveal, Undo, Redo, Pause, NewGame };

struct PlayShortcut {
    PlayCommand command;
    const char* keys;  // QKeySequence::PortableText; several separated by "; "
    const char* what;  // German, for tooltips and the help
};

// F4 beside Einfg for keyboards without an Einfg key; F8 beside Pause likewise.
inline constexpr std::array<PlayShortcut, 9> kPlayShortcuts{{
    {PlayCommand::MarkMode, "Ins; F4", "Notizen an/aus: getippte Werte werden Notizen"},
    {PlayCommand::AllMarks, "F9", "Alle Notizen: jedes leere Feld erhält seine möglichen Werte"},
    {PlayCommand::Check, "F5", "Prüfen: falsche Einträge markieren"},
    {PlayCommand::Hint, "F6", "Tipp: den nächsten Schritt zeigen"},
    {PlayCommand::Reveal, "F7", "Feld aufdecken"},
    {PlayCommand::Undo, "Ctrl+Z", "Rückgängig"},
    {PlayCommand::Redo, "Ctrl+Y; Ctrl+Shift+Z", "Wiederholen"},
    {PlayCommand::Pause, "Pause; F8", "Pause/Weiter"},
    {PlayCommand::NewGame, "Ctrl+N", "Neues Spiel"},
}};

inline const PlayShortcut& shortcutOf(PlayCommand command) {
    for (const PlayShortcut& s : kPlayShortcuts)
        if (s.command == command) return s;
    return kPlayShortcuts.front();
}

inline QList<QKeySequence> keysOf(PlayCommand command) {
    return QKeySequence::listFromString(QString::fromLatin1(shortcutOf(command).keys), QKeySequence::PortableText);
}

// The keys as the user reads them ("Strg+Z, Strg+Umschalt+Z"; the toolkit's German names when
// its translations are installed, else the English ones).
inline QString keysText(PlayCommand command) {
    QStringList names;
    for (const QKeySequence& keys : keysOf(command)) names << keys.toString(QKeySequence::NativeText);
    return names.join(QStringLiteral(", "));
}

// A control's tooltip: what it does and its keys.
inline QString tooltipWithKeys(const QString& what, PlayCommand command) {
    return QStringLiteral("%1 (%2)").arg(what, keysText(command));
}

// Keys without a command of their own, for the help after the table above.
inline constexpr std::array<std::pair<const char*, const char*>, 5> kPlayKeys{{
    {"1–9, 0–F, A–Y", "Wert ins gewählte Feld (oder als Notiz, wenn Notizen an sind)"},
    {"Alt+Wert", "Notiz des Wertes an/aus, auch ohne Notizen"},
    {"Pfeiltasten", "Feld wählen"},
    {"Entf, Rücktaste", "Eintrag löschen"},
    {"Tab, Umschalt+Tab", "Zum nächsten/vorigen Bedienelement"},
}};

// The table as a short German text for the help.
inline QString playKeysText() {
    QString text;
    for (const PlayShortcut& s : kPlayShortcuts)
        text += QStringLiteral("%1\t%2\n").arg(keysText(s.command), QString::fromUtf8(s.what));
    for (const auto& [keys, what] : kPlayKeys) text += QStringLiteral("%1\t%2\n").arg(QString::fromUtf8(keys), QString::fromUtf8(what));
    return text;
}

}  // namespace rastrix::ui

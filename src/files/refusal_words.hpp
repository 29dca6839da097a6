#pragma once
// The words in which a file or one of its puzzles is refused. The debug list's lines are made
// of them, and the window's status bar shows them behind the file's name.

#include <string>
#include <string_view>

namespace rastrix {

// The first line of the file neither names a kind nor begins a list, and the file is none of
// the forms of other programs either.
inline constexpr std::string_view kTypeNotRecognised = "Typ nicht erkannt, Rätsel nicht angelegt";

// A row of a single-puzzle text holds more cells than the board has columns.
inline constexpr std::string_view kRowTooLong = "Fehler in Datei";

// The puzzle with this number is missing, its line has the wrong length (or, in a list of bare
// lines, a character that is neither a value nor an empty mark), or its givens repeat a value
// in a row, column or block.
inline std::string wrongGivens(int number) { return "Falsche Vorgaben für Rätsel #" + std::to_string(number); }

}  // namespace rastrix

/*
 * Holds the command line's help as one static table and builds the printed texts from it.
 * usageText strings together the synopsis of every entry, while commandHelpText gives one entry's
 * synopsis and description; both go through synopsisText, so a call looks the same in either.
 * helpFor finds an entry by name and also tells callers whether a word is a command with help at
 * all.
 */
#include "cli/help_text.hpp"

#include "build/version.hpp"

namespace rastrix::cli {

namespace {

// Prefixes each call line and the version line, so the printed name changes in one place.
constexpr std::string_view kProgram = "rastrix-cli";
// The column at which a synopsis line's note starts.
constexpr std::size_t kNoteColumn = 47;

}  // namespace

// Each entry is name, synopsis, description. The first synopsis line is the call, the others are
// notes on it, and the entry order is the printed order. The views point at string literals and
// the table is static, so references into it stay valid for the rest of the program. "help" is
// listed here although it is not in the table of runnable commands.
const std::vector<CommandHelp>& commandHelp() {
    static const std::vector<CommandHelp> table = {
        {"show",
         {"show DATEI [--nr N]"},
         {"Öffnet DATEI und zeigt das Rätsel als Brettansicht; bei einer Liste Rätsel N (--nr N)."}},
        {"candidates",
         {"candidates DATEI [--nr N]"},
         {"Zeigt das Rätsel und listet die Kandidaten jedes Feldes auf der Standardfehlerausgabe."}},
        {"step",
         {"step PASS... DATEI [--nr N]", "PASS: block, rowcol, twin"},
         {"Wendet die genannten Techniken in ihrer Reihenfolge einmal an: block (Block),",
          "rowcol (Zeilen/Spalten), twin (Doppelpaar)."}},
        {"logic",
         {"logic DATEI [--nr N]"},
         {"Löst das Rätsel rein logisch. Exit-Status 1, wenn Felder offen bleiben."}},
        {"save",
         {"save DATEI AUSGABE [--nr N]"},
         {"Speichert das Rätsel nach AUSGABE, wie \"Speichern unter\" es tut."}},
        {"solve",
         {"solve DATEI [--nr N] [--backtrack] [--list] [--save] [--jobs N]",
          "DATEI -: eine Rätselliste von der Standardeingabe"},
         {"Löst wie der Knopf \"AutoSolver\": rein logisch, mit --backtrack danach mit der Suche.",
          "--list löst jedes Rätsel der Liste und schreibt DATEI.lsg; --save ersetzt dort die",
          "Zeile jedes Rätsels durch seine Lösung. --jobs N: Zahl der Arbeits-Threads (Vorgabe:",
          "einer je Kern). Mit DATEI - kommt die Liste von der Standardeingabe, und die",
          "Lösungsliste geht auf die Standardausgabe."}},
        {"generate",
         {"generate ART [--level STUFE [--diagonal]] [--seed S] [-o AUSGABE] [--count N]",
          "ART: sudoku, tetradoku, pentadoku", "STUFE: leicht, mittel, schwer, sehr-schwer, extrem"},
         {"Erstellt ein neues Rätsel, das die Logik allein löst, und schreibt es nach AUSGABE",
          "(-o) oder auf die Standardausgabe. --seed S wiederholt ein Rätsel; --count N erstellt",
          "N Rätsel als eine Rätselliste. Mit --level STUFE haben die Rätsel genau eine Lösung und",
          "die Schwierigkeit STUFE (--diagonal: mit der Diagonalregel); wird binnen 60 s keines",
          "gefunden, endet der Befehl mit Exit-Status 1."}},
        {"rate",
         {"rate DATEI [--nr N] [--list]"},
         {"Gibt die Schwierigkeit des Rätsels aus (Zahl und Stufe), mit --list die jedes Rätsels",
          "der Liste."}},
        {"explain",
         {"explain DATEI [--nr N]"},
         {"Zeigt den Lösungsweg des Rätsels mit menschlichen Techniken, einen Schritt je Zeile",
          "(Zahl, Technik, Begründung), und seine Schwierigkeit. Exit-Status 1, wenn die Techniken",
          "das Rätsel nicht lösen."}},
        {"pdf",
         {"pdf DATEI [--nr N | --list] [--solutions] -o AUSGABE.pdf"},
         {"Schreibt Rätselblätter als PDF-Datei, mit --solutions auch die Lösungen."}},
        {"help",
         {"help [BEFEHL]"},
         {"Zeigt diese Übersicht oder die Hilfe zu BEFEHL."}},
    };
    return table;
}

// Compares the whole name, case included; the pointer refers into the static table and must not be
// freed.
const CommandHelp* helpFor(std::string_view command) {
    for (const CommandHelp& help : commandHelp())
        if (help.name == command) return &help;
    return nullptr;
}

namespace {

// A command's lines of the usage text: the call, then its notes at the note column.
std::string synopsisText(const CommandHelp& help) {
    std::string text;
    for (std::size_t i = 0; i < help.synopsis.size(); ++i) {
        // For step, the first line becomes "  rastrix-cli step PASS... DATEI [--nr N]" and the
        // second 47 spaces followed by "PASS: block, rowcol, twin".
        text += i == 0 ? "  " + std::string(kProgram) + " " : std::string(kNoteColumn, ' ');
        text += std::string(help.synopsis[i]) + "\n";
    }
    return text;
}

}  // namespace

std::string usageText() {
    std::string text = "Aufruf:\n";
    for (const CommandHelp& help : commandHelp()) text += synopsisText(help);
    // Added by hand, since these calls have no entry in the table. The exit statuses below it must
    // match ExitCode.
    text += "  " + std::string(kProgram) + " --help | -h | --version\n";
    text += "Exit-Status: 0 erledigt, 1 ein Rätsel blieb ungelöst, 2 Aufruf- oder Dateifehler.\n";
    return text;
}

// A blank line separates the call from the description, whose lines are printed unwrapped, so the
// table has to break them itself.
std::string commandHelpText(const CommandHelp& help) {
    std::string text = "Aufruf:\n" + synopsisText(help) + "\n";
    for (const std::string_view line : help.text) text += std::string(line) + "\n";
    return text;
}

std::string versionLine() { return std::string(kProgram) + " " + std::string(build::kVersion); }

}  // namespace rastrix::cli

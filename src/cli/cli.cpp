/*
 * Turns an argument list into one engine command and an exit status. run() lets answerHelp deal
 * with help and version calls, then parse looks the command up in the commands() table and sorts
 * the rest into positionals and options, and checkPositionals tests what the table cannot express.
 * The command then either runs standalone or works on a Session opened from its file, which
 * carries board text, solution lines and debug lines back for run() to print. UsageError is caught
 * only around parsing and checking, so every option value must be validated there before a command
 * reads it.
 */
#include "cli/cli.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <climits>
#include <cstdint>
#include <functional>
#include <istream>
#include <iterator>
#include <locale>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "board/grid_check.hpp"
#include "cli/help_text.hpp"
#include "files/puzzle_format.hpp"
#include "app/session.hpp"
#include "files/text_file.hpp"
#include "app/puzzle_rating.hpp"
#include "generator/generator_random.hpp"
#include "generator/graded_generator.hpp"
#include "generator/puzzle_generator.hpp"
#include "solver/logic_loop.hpp"

namespace rastrix::cli {

namespace {

// Aborts a call that cannot be run: run() prints the message with the usage text and returns
// kFailure. It does not derive from std::exception, so a handler for that type would miss it.
struct UsageError {
    std::string message;
};

// The split call. positional leaves out the command itself, and an option given twice keeps its
// last value, because parse assigns into the map.
struct Invocation {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // a flag maps to ""

    bool has(const std::string& name) const { return options.count(name) != 0; }
};

// The whole text must be consumed, so "12x", "", " 5" and "+5" give nothing, as does a number too
// large for long long; "-5" gives -5.
std::optional<long long> parseNumber(const std::string& text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The option must be present, since at() throws std::out_of_range otherwise, and run() does not
// catch that. Parsing in long long lets the range test run before the narrowing cast. With lowest
// 1, "--count 0" fails with "ab 1" in the message; the default lowest leaves that part out.
int numberOption(const Invocation& inv, const std::string& name, long long lowest = INT32_MIN) {
    const auto value = parseNumber(inv.options.at(name));
    if (!value || *value < lowest || *value > INT32_MAX)
        throw UsageError{name + " erwartet eine ganze Zahl" + (lowest > INT32_MIN ? " ab " + std::to_string(lowest) : "") +
                         ": " + inv.options.at(name)};
    return static_cast<int>(*value);
}

// Parsed as unsigned, so the full 64-bit range is accepted and "-1" is refused: from_chars takes a
// minus sign only for signed types.
std::uint64_t seedOption(const Invocation& inv) {
    const std::string& text = inv.options.at("--seed");
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError{"--seed erwartet eine ganze Zahl ab 0: " + text};
    return value;
}

// Encodes one code point in one to four bytes: the lead byte carries the length and the top bits,
// each following byte six more bits. U+202F, a narrow space, becomes E2 80 AF.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The thousands separator of the environment's number settings (LC_ALL, LC_NUMERIC, LANG);
// none when they name no usable locale or the locale does not group digits.
std::string userThousandsSeparator() {
    try {
        // Throws std::runtime_error when the environment names a locale the system does not have;
        // the handler below turns that into "no separator".
        const std::locale user("");
        // The wide facet is used because a separator such as U+202F does not fit into the single
        // char of the narrow one.
        const auto& punct = std::use_facet<std::numpunct<wchar_t>>(user);
        const std::string grouping = punct.grouping();
        // The first grouping entry is the size of the group next to the decimal point; zero, a
        // negative number or CHAR_MAX there means that digits are not grouped.
        if (grouping.empty() || grouping[0] <= 0 || grouping[0] == CHAR_MAX) return "";
        return utf8(static_cast<char32_t>(punct.thousands_sep()));
    } catch (const std::runtime_error&) {
        return "";
    }
}

// One row of the command table. run() calls standalone when opensFile is false, otherwise report
// if it is set, otherwise body; each row therefore fills exactly one of the three. The field order
// matters, because the rows are initialised by position.
struct CommandSpec {
    std::vector<std::string> valueOptions;
    std::vector<std::string> flags;
    // Runs the command on the opened session; a file error goes to failure.
    std::function<int(const Invocation&, Session&, std::string& failure)> body;
    bool opensFile = true;
    // The body of a command that opens no file.
    std::function<int(const Invocation&, std::ostream& out, std::ostream& err)> standalone = nullptr;
    // Standard output ends with the board view; commands that print results of their own say no.
    bool showsView = true;
    // The body of a file command that prints to standard output.
    std::function<int(const Invocation&, Session&, std::ostream& out, std::string& failure)> report = nullptr;
};

// Held in a function-local static, so it exists by the time of the first access, whatever the
// initialisation order. It is empty until setPdfWriter fills it, which pdf tests for.
PdfWriter& pdfWriter() {
    static PdfWriter writer;
    return writer;
}

void printLines(std::ostream& os, const std::vector<std::string>& lines) {
    for (const auto& line : lines) os << line << '\n';
}

// Has nothing to do itself: the file is already open and the puzzle chosen, and run() prints the
// session's board text afterwards.
int showOnly(const Invocation&, Session&, std::string&) { return kDone; }

int candidates(const Invocation&, Session& s, std::string&) {
    s.listCandidates();
    return kDone;
}

// The keys are also the list of valid PASS names: checkPositionals looks names up here, so a new
// pass needs only a row.
const std::map<std::string, LogicPass>& passes() {
    static const std::map<std::string, LogicPass> table = {
        {"block", LogicPass::Block},
        {"rowcol", LogicPass::RowsColumns},
        {"twin", LogicPass::Twins},
    };
    return table;
}

// The last positional is the file, so the loop stops one short: "step block twin a.txt" applies
// block, then twin. at() finds every name because checkPositionals has refused unknown ones. The
// board text is redrawn once, after all passes.
int step(const Invocation& inv, Session& s, std::string&) {
    for (std::size_t i = 0; i + 1 < inv.positional.size(); ++i) s.applyPass(passes().at(inv.positional[i]));
    s.drawBoardText();
    return kDone;
}

// A rejected puzzle is not solved but still drawn. A full, valid grid alone is not enough for
// kDone: the puzzle must also have been read whole.
int logic(const Invocation&, Session& s, std::string&) {
    if (!s.puzzleRejected()) FastAutoSolve(s.board, {false, s.puzzleNumber.value}, s.debugLines);
    s.drawBoardText();
    return isSolvedGrid(s.board) && s.puzzleReadWhole() ? kDone : kUnsolved;
}

// Draws first, so that the view is there for run() to print even when saving fails. A FileError
// that tests true holds the failure text.
int save(const Invocation& inv, Session& s, std::string& failure) {
    s.drawBoardText();
    if (const FileError error = s.save(inv.positional.at(1))) {
        failure = *error;
        return kFailure;
    }
    return kDone;
}

// Writes the lines to -o's file or to standard output.
int writeGenerated(const Invocation& inv, const std::vector<std::string>& lines, std::ostream& out, std::ostream& err) {
    if (inv.has("-o")) {
        std::string error;
        // The output file is written in one go from finished lines, so a generation that gave up
        // earlier never gets this far.
        if (!writeLines(inv.options.at("-o"), lines, error)) {
            err << error << '\n';
            return kFailure;
        }
    } else {
        for (const auto& line : lines) out << line << "\r\n";
    }
    return kDone;
}

// The time a graded search may take: kGradedSearchLimit, or for tests the whole seconds that
// RASTRIX_GRADED_SECONDS names.
std::chrono::milliseconds gradedSearchLimit() {
    const char* seconds = std::getenv("RASTRIX_GRADED_SECONDS");
    // An unset, malformed or negative value falls back to the built-in limit; 0 is accepted as a
    // limit of no time at all.
    const std::optional<long long> value = seconds != nullptr ? parseNumber(seconds) : std::nullopt;
    if (!value || *value < 0 || *value > kGradedSearchLimit.count()) return kGradedSearchLimit;
    return std::chrono::seconds(*value);
}

// generate --level: puzzles of the grade, one per seed, written as generate writes its puzzles;
// exit status 1 when the time limit passes before one is found.
int generateGradedPuzzles(const Invocation& inv, std::ostream& out, std::ostream& err) {
    GradedRequest request;
    // This and the grade below are dereferenced unchecked: checkPositionals has already refused
    // unknown kinds and levels.
    request.kind = *kindNamed(inv.positional.front());
    request.diagonal = inv.has("--diagonal");
    request.grade = *ladder::gradeOfLevel(inv.options.at("--level"));
    request.timeLimit = gradedSearchLimit();
    const bool asList = inv.has("--count");
    const int count = asList ? numberOption(inv, "--count", 1) : 1;
    const std::uint64_t firstSeed = inv.has("--seed") ? seedOption(inv) : clockSeed();

    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        // Each puzzle gets its own seed: --seed 7 --count 3 asks for seeds 7, 8 and 9. The sum is
        // unsigned, so a seed near the top of the range wraps round to 0 without undefined
        // behaviour.
        request.seed = firstSeed + static_cast<std::uint64_t>(i);
        const GradedResult result = generateGraded(request);
        if (!result.puzzle) {
            err << "Kein Rätsel dieser Stufe gefunden.\n";
            // Leaves before writeGenerated, so puzzles found earlier in the same call are dropped
            // and no partial list is written.
            return kUnsolved;
        }
        // Progress goes to standard error because standard output may be carrying the puzzles
        // themselves; the flush shows it while the next search runs.
        err << "Rätsel #" << i + 1 << ": " << ladder::ratingText(result.rating) << " (Versuche: " << result.attempts
            << ")\n";
        err.flush();
        Session session;
        session.board = *result.puzzle;
        session.drawBoardText();
        // Without --count the loop runs once, so assigning the whole text loses nothing.
        if (!asList) {
            lines = session.savedPuzzleText();
        } else {
            // The list header, and the diagonal line after it, stand once ahead of the first
            // puzzle; every round then adds a single line.
            if (i == 0) {
                lines.emplace_back(session.board.kindFacts().listHeader);
                if (request.diagonal) lines.emplace_back("[Diagonale=true]");
            }
            lines.push_back(solutionLine(session.board));
        }
    }
    return writeGenerated(inv, lines, out, err);
}

// Creates the puzzles, passing each debug line on as soon as the generator shows it, and writes
// one single-puzzle text or, with --count, one puzzle list.
int generate(const Invocation& inv, std::ostream& out, std::ostream& err) {
    if (inv.has("--level")) return generateGradedPuzzles(inv, out, err);
    const Kind kind = *kindNamed(inv.positional.front());
    const bool asList = inv.has("--count");
    const int count = asList ? numberOption(inv, "--count", 1) : 1;
    const std::uint64_t firstSeed = inv.has("--seed") ? seedOption(inv) : clockSeed();

    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        Session session;
        session.thousandsSeparator = userThousandsSeparator();
        // Counts the debug lines already printed. With 3 shown and 5 in the session, the next call
        // prints indexes 3 and 4 only, so the callback can run any number of times without
        // repeating a line.
        std::size_t shown = 0;
        const auto showNewLines = [&] {
            for (; shown < session.debugLines.size(); ++shown) err << session.debugLines[shown] << '\n';
            err.flush();
        };
        GeneratorControl control;
        control.processMessages = showNewLines;
        // The constructor does the generating and leaves its result in the session, so the
        // temporary is dropped at once. control and the session captured by the callback must
        // outlive this statement.
        PuzzleGenerator(session, kind, &control, firstSeed + static_cast<std::uint64_t>(i));
        // Catches the lines added after the generator's last callback.
        showNewLines();
        if (!asList) {
            lines = session.savedPuzzleText();
        } else {
            // The header comes from the first generated board, since only then does the session
            // hold a board of the requested kind.
            if (i == 0) lines.emplace_back(session.board.kindFacts().listHeader);
            lines.push_back(solutionLine(session.board));
        }
    }
    return writeGenerated(inv, lines, out, err);
}

int solve(const Invocation& inv, Session& s, std::string& failure) {
    s.solveOptions = {inv.has("--backtrack") ? SolveMethod::Search : SolveMethod::Logic, inv.has("--list"),
                      inv.has("--save")};
    // Without --jobs the session keeps its own default.
    if (inv.has("--jobs")) s.solveJobs = static_cast<unsigned>(numberOption(inv, "--jobs", 1));
    s.thousandsSeparator = userThousandsSeparator();
    const AutosolveOutcome outcome = s.solve();
    // Tested before the unsolved count, so a file error gives exit status 2 even if puzzles also
    // stayed open.
    if (outcome.fileError) {
        failure = *outcome.fileError;
        return kFailure;
    }
    return outcome.unsolved == 0 ? kDone : kUnsolved;
}

// The puzzles a rating or a sheet covers: with --list every puzzle of an opened list, else the
// puzzle on hand. A rejected puzzle on hand has no givens to cover.
std::vector<CollectedPuzzle> coveredPuzzles(const Invocation& inv, Session& s, bool withSolutions) {
    // --list on a file that opened as a single puzzle is no error: it falls through to the puzzle
    // on hand.
    if (inv.has("--list") && s.lastOpened() == OpenedFile::PuzzleList) return listPuzzles(s, withSolutions, s.debugLines);
    if (s.puzzleRejected()) return {};
    return {puzzleOnHand(s, withSolutions)};
}

// Prints one line per covered puzzle. An empty list or a rejected puzzle prints nothing and gives
// kUnsolved.
int rate(const Invocation& inv, Session& s, std::ostream& out, std::string&) {
    const std::vector<CollectedPuzzle> puzzles = coveredPuzzles(inv, s, false);
    for (const CollectedPuzzle& p : puzzles) out << "Rätsel #" << p.number << ": " << ladder::ratingText(p.rating) << '\n';
    return puzzles.empty() ? kUnsolved : kDone;
}

// The path of easiest steps from the puzzle's givens, one step a line, then its rating; exit
// status 1 when the ladder does not fill the board.
int explain(const Invocation&, Session& s, std::ostream& out, std::string&) {
    // A rejected puzzle has no givens to explain.
    if (s.puzzleRejected()) return kUnsolved;
    const ladder::SolvingPath path = *puzzlePath(s.board);
    for (std::size_t i = 0; i < path.steps.size(); ++i) out << pathStepLine(static_cast<int>(i) + 1, path.steps[i]) << '\n';
    // A path that gets stuck still has its steps and a rating printed; only this line and the exit
    // status tell it apart.
    if (!path.solved) out << "Die Logik kommt nicht weiter.\n";
    out << "Rätsel #" << s.puzzleNumber.value << ": " << ladder::ratingText(ladder::ratingOf(path)) << '\n';
    return path.solved ? kDone : kUnsolved;
}

// The writer is tested first, before any puzzle is collected. The flag for solutions goes both to
// the collecting and to the writer, which must agree on it. at("-o") relies on checkPositionals
// having demanded the option.
int pdf(const Invocation& inv, Session& s, std::ostream&, std::string& failure) {
    if (!pdfWriter()) {
        failure = "Dieses Programm wurde ohne PDF-Ausgabe gebaut.";
        return kFailure;
    }
    const bool withSolutions = inv.has("--solutions");
    const std::vector<CollectedPuzzle> puzzles = coveredPuzzles(inv, s, withSolutions);
    if (puzzles.empty()) {
        failure = "Kein Rätsel zum Drucken.";
        return kUnsolved;
    }
    return pdfWriter()(inv.options.at("-o"), puzzles, withSolutions, failure) ? kDone : kFailure;
}

// Columns follow CommandSpec: value options, flags, body, opensFile, standalone, showsView,
// report. The rate row thus reads: no body, opens a file, no standalone, no view, report is rate.
// A new command also needs an entry in commandHelp(), or COMMAND --help will not know it.
const std::map<std::string, CommandSpec>& commands() {
    static const std::map<std::string, CommandSpec> table = {
        {"show", {{"--nr"}, {}, showOnly}},
        {"candidates", {{"--nr"}, {}, candidates}},
        {"step", {{"--nr"}, {}, step}},
        {"logic", {{"--nr"}, {}, logic}},
        {"save", {{"--nr"}, {}, save}},
        {"generate", {{"--seed", "-o", "--count", "--level"}, {"--diagonal"}, nullptr, false, generate}},
        {"solve", {{"--nr", "--jobs"}, {"--backtrack", "--list", "--save"}, solve}},
        {"rate", {{"--nr"}, {"--list"}, nullptr, true, nullptr, false, rate}},
        {"explain", {{"--nr"}, {}, nullptr, true, nullptr, false, explain}},
        {"pdf", {{"--nr", "-o"}, {"--list", "--solutions"}, nullptr, true, nullptr, false, pdf}},
    };
    return table;
}

// command is set to a row of the static table, so the pointer stays valid after the return.
// Options may stand before, between or after the positionals.
Invocation parse(const std::vector<std::string>& args, const CommandSpec*& command) {
    if (args.empty()) throw UsageError{"Kein Befehl angegeben."};
    Invocation inv;
    inv.command = args[0];
    const auto found = commands().find(inv.command);
    if (found == commands().end()) throw UsageError{"Unbekannter Befehl: " + inv.command};
    command = &found->second;
    const auto contains = [](const std::vector<std::string>& v, const std::string& s) {
        for (const auto& e : v)
            if (e == s) return true;
        return false;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is a positional, the name for standard input; anything longer that starts
        // with "-" must be an option of this command.
        if (a.size() > 1 && a[0] == '-' && a != "-") {
            if (contains(command->flags, a)) {
                inv.options[a] = "";
            } else if (contains(command->valueOptions, a)) {
                if (i + 1 >= args.size()) throw UsageError{a + " erwartet einen Wert."};
                // The next argument is taken as it stands, even with a leading "-", which lets
                // "--nr -3" through as a number. Advancing i keeps it from being read again.
                inv.options[a] = args[++i];
            } else {
                throw UsageError{"Unbekannte Option: " + a};
            }
        } else {
            inv.positional.push_back(a);
        }
    }
    return inv;
}

// "leicht, mittel, …": the levels generate --level takes.
std::string levelNames() {
    std::string names;
    // Grades with an empty level name cannot be asked for and are left out; the comma goes before
    // every name but the first.
    for (const ladder::GradeFacts& g : ladder::kGrades)
        if (!g.levelName.empty()) names += (names.empty() ? "" : ", ") + std::string(g.levelName);
    return names;
}

void checkPositionals(const Invocation& inv) {
    const std::size_t n = inv.positional.size();
    // step takes at least one pass and a file, save a source and a target, everything else one
    // argument. This test comes first because the ones below call front().
    const bool ok = inv.command == "step" ? n >= 2 : inv.command == "save" ? n == 2 : n == 1;
    if (!ok) throw UsageError{"Falsche Zahl von Argumenten für " + inv.command + "."};
    if (inv.command == "generate" && !kindNamed(inv.positional.front()))
        throw UsageError{"Unbekannte Rätselart: " + inv.positional.front()};
    if (inv.command == "generate" && inv.has("--level") && !ladder::gradeOfLevel(inv.options.at("--level")))
        throw UsageError{"Unbekannte Stufe: " + inv.options.at("--level") + " (" + levelNames() + ")"};
    if (inv.command == "generate" && inv.has("--diagonal") && !inv.has("--level"))
        throw UsageError{"--diagonal gilt nur mit --level."};
    if (inv.command == "pdf" && !inv.has("-o")) throw UsageError{"pdf erwartet -o OUT.pdf."};
    if (inv.command == "pdf" && inv.has("--list") && inv.has("--nr"))
        throw UsageError{"--nr und --list schließen einander aus."};
    if (inv.command == "step")
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (passes().count(inv.positional[i]) == 0) throw UsageError{"Unbekannter Schritt: " + inv.positional[i]};
}

bool asksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// --help, -h, --version, help [COMMAND] and COMMAND --help: answered on standard output with exit
// status 0; a help request for an unknown command is a usage error. Nothing for other calls.
std::optional<int> answerHelp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return std::nullopt;
    const std::string& first = args.front();
    if (args.size() == 1 && asksForHelp(first)) {
        out << usageText();
        return kDone;
    }
    if (args.size() == 1 && first == "--version") {
        out << versionLine() << '\n';
        return kDone;
    }
    const bool helpCommand = first == "help";
    // "solve a.txt --help" prints help without opening the file. An unknown first word does not
    // count here and falls through to parse, which reports it.
    const bool helpOption = !helpCommand && helpFor(first) != nullptr &&
                            std::any_of(args.begin() + 1, args.end(), asksForHelp);
    if (!helpCommand && !helpOption) return std::nullopt;
    if (helpCommand && args.size() == 1) {
        out << usageText();
        return kDone;
    }
    const std::string& name = helpCommand ? args[1] : first;
    const CommandHelp* help = helpFor(name);
    if (help == nullptr || (helpCommand && args.size() > 2)) {
        // Reported here rather than thrown, since run() calls this outside its try block.
        err << (help == nullptr ? "Unbekannter Befehl: " + name : "help erwartet höchstens einen Befehl.") << '\n'
            << usageText();
        return kFailure;
    }
    out << commandHelpText(*help);
    return kDone;
}

}  // namespace

void setPdfWriter(PdfWriter writer) { pdfWriter() = std::move(writer); }

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    // Has to come before parse, which would refuse --help and --version as unknown commands.
    if (const std::optional<int> answered = answerHelp(args, out, err)) return *answered;
    Invocation inv;
    const CommandSpec* command = nullptr;
    try {
        inv = parse(args, command);
        checkPositionals(inv);
        // The results of these four calls are discarded: they run only so that a bad value throws
        // while UsageError is still caught. The commands parse the same text again later, with the
        // same bounds.
        if (inv.has("--nr")) numberOption(inv, "--nr");
        if (inv.has("--seed")) seedOption(inv);
        if (inv.has("--count")) numberOption(inv, "--count", 1);
        if (inv.has("--jobs")) numberOption(inv, "--jobs", 1);
    } catch (const UsageError& e) {
        err << e.message << '\n' << usageText();
        return kFailure;
    }
    if (!command->opensFile) return command->standalone(inv, out, err);

    Session session;
    // step has its passes in front, so its file is last; for save the first positional is the
    // source.
    const std::string& file = inv.command == "step" ? inv.positional.back() : inv.positional.front();
    // A list from standard input: its solution list goes to standard output instead of a file.
    const bool listFromInput = inv.command == "solve" && file == "-";
    if (listFromInput) {
        // Reads standard input to its end before anything is parsed.
        session.openLines(TextLines::split(std::string(std::istreambuf_iterator<char>(in), {})), file);
        if (session.lastOpened() != OpenedFile::PuzzleList) {
            printLines(err, session.debugLines);
            err << "Die Standardeingabe enthält keine Rätselliste.\n";
            return kFailure;
        }
        session.writesSolutionFile = false;
    } else if (const FileError error = session.openFile(file)) {
        err << *error << '\n';
        return kFailure;
    }
    // Stays kFailure for a file whose form was not recognised: no command runs, but the debug
    // lines are still printed.
    int code = kFailure;
    std::string failure;
    if (session.lastOpened() != OpenedFile::Unrecognised) {
        // The choice must be made before the command runs, because the command works on the
        // session's current board.
        if (inv.has("--nr")) session.choosePuzzle(numberOption(inv, "--nr"));
        code = command->report ? command->report(inv, session, out, failure) : command->body(inv, session, failure);
    }
    if (listFromInput) {
        for (const auto& line : session.solutionLines) out << line << "\r\n";
    } else if (command->showsView) {
        printLines(out, session.boardText);
    }
    // Debug lines follow the results, and the failure text comes last on standard error.
    printLines(err, session.debugLines);
    if (!failure.empty()) err << failure << '\n';
    return code;
}

}  // namespace rastrix::cli

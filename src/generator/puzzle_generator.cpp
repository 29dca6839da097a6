#include "generator/puzzle_generator.hpp"

#include <string>
#include <vector>

#include "generator/template_grid.hpp"
#include "solver/logic_loop.hpp"

namespace rastrix {

namespace {

constexpr const char* kNotice[] = {
    "Hinweis: Das Erstellen von Sudokus kann auch auf schnellen Rechnern einige Sekunden oder in seltenen",
    "Fällen sogar bis zu 1 Minute dauern. Das Erstellen von Tetradokus dauert in der Regel zwischen ca. 30s",
    "und einigen Minuten. Bei Sudokus treten selten, bei Tetradokus häufig wesentlich längere Berechnungszeiten",
    "auf. In diesen Fällen ist es empfehlenswert, das Programm per Taskmanager zu beenden. Aus",
    "Performancegründen gibt es kaum Statusanzeigen. In seltenen Fällen tritt ein Zugriffsfehler auf, dessen",
    "Ursache noch nicht geklärt ist. Programm dann bitte beenden und neu starten.",
};

constexpr int kRandomReductionFailures = 10;

class GeneratorRun {
public:
    GeneratorRun(Session& session, Kind kind, GeneratorControl* control, std::uint64_t seed)
        : s_(session),
          kind_(kind),
          control_(control),
          random_(seed),
          boardBefore_(session.board),
          readBefore_(session.puzzleRead),
          boardTextBefore_(session.boardText) {
        result_.seed = seed;
    }

    GeneratorResult run() {
        for (const char* line : kNotice) s_.debugLines.emplace_back(line);
        if (!processMessages()) return abandon();

        // The generator makes plain puzzles, on a board of its own making.
        s_.board.Diagonale = false;
        s_.puzzleRead = PuzzleRead::Read;
        if (!buildTemplate()) return abandon();
        if (!stageDone("Vorlage erstellt")) return abandon();

        template_ = mappedTemplate(s_.board, random_.below(6));
        swapWithinBands(template_, random_);
        clearRandomCells(template_, random_);
        if (!stageDone("Vorlage variiert")) return abandon();

        if (!reduceAtRandom() || !stageDone("Vorlage zufällig reduziert")) return abandon();
        if (!reduceCellByCell() || !stageDone("Rätsel erstellt")) return abandon();

        placeTemplate(s_.board, kind_, template_);
        s_.drawBoardText();
        return result_;
    }

private:
    bool cancelRequested() const { return control_ != nullptr && control_->cancelRequested(); }

    // Lets the window show the new debug lines; false when a cancel request has come.
    bool processMessages() {
        if (control_ != nullptr && control_->processMessages) control_->processMessages();
        return !cancelRequested();
    }

    bool stageDone(const char* message) {
        s_.debugLines.emplace_back(message);
        return processMessages();
    }

    GeneratorResult abandon() {
        s_.board = boardBefore_;
        s_.puzzleRead = readBefore_;
        s_.boardText = boardTextBefore_;
        s_.debugLines.emplace_back("Erstellen abgebrochen.");
        result_.cancelled = true;
        return result_;
    }

    // Seeded boards until the solving command with the search completes one; false when cancelled.
    bool buildTemplate() {
        do {
            seedRandomValues(s_.board, kind_, random_);
            ++result_.templateAttempts;
            AutosolveControl* solving = control_ != nullptr ? &control_->solving : nullptr;
            // A 25 x 25 template may be any completion the seeded board alone decides: the exact
            // search can take minutes on these boards.
            const AutosolveOutcome outcome = kind_ == Kind::Pentadoku ? s_.solveWithAnyCompletion(solving)
                                                                      : s_.solveBoardOnHand(SolveMethod::Search, solving);
            if (outcome.cancelled || cancelRequested()) return false;
            if (s_.board.KV > 0) s_.debugLines.emplace_back("Rätsel nicht lösbar, neu versuchen");
            if (!processMessages()) return false;
        } while (s_.board.KV != 0);
        return true;
    }

    // The template's givens on the board, then the logical solving loop alone; the user's solving
    // method decides only whether it reports a dead end.
    bool removalTestPasses() {
        placeTemplate(s_.board, kind_, template_);
        const bool searchChosen = s_.solveOptions.method == SolveMethod::Search;
        FastAutoSolve(s_.board, {searchChosen, s_.puzzleNumber.value}, s_.debugLines);
        return s_.board.KV == 0;
    }

    // Clears the given at (x, y) and keeps it clear if the puzzle stays solvable by logic.
    bool tryRemoval(int x, int y) {
        const std::int32_t value = template_.cell[x][y];
        template_.cell[x][y] = kClearedCell;
        if (removalTestPasses()) return true;
        template_.cell[x][y] = value;
        return false;
    }

    // Removals at random cells of columns and rows 0 .. LV - 1 until ten have failed in all.
    bool reduceAtRandom() {
        const int LV = template_.LV;
        for (int failures = 0; failures < kRandomReductionFailures;) {
            if (cancelRequested()) return false;
            int x = 0;
            int y = 0;
            do {
                x = random_.below(LV);
                y = random_.below(LV);
            } while (!template_.isGiven(x, y));
            if (!tryRemoval(x, y)) ++failures;
        }
        return true;
    }

    // One removal attempt at every remaining given, in row order.
    bool reduceCellByCell() {
        const int LV = template_.LV;
        for (int y = 0; y <= LV; ++y)
            for (int x = 0; x <= LV; ++x) {
                if (!template_.isGiven(x, y)) continue;
                if (cancelRequested()) return false;
                tryRemoval(x, y);
            }
        return true;
    }

    Session& s_;
    const Kind kind_;
    GeneratorControl* control_;
    GeneratorRandom random_;
    const Board boardBefore_;
    const PuzzleRead readBefore_;  // the puzzle on hand's, given back with its board on a cancel
    const std::vector<std::string> boardTextBefore_;
    TemplateGrid template_;
    GeneratorResult result_;
};

}  // namespace

GeneratorResult PuzzleGenerator(Session& session, Kind kind, GeneratorControl* control,
                                std::optional<std::uint64_t> seed) {
    return GeneratorRun(session, kind, control, seed ? *seed : clockSeed()).run();
}

}  // namespace rastrix

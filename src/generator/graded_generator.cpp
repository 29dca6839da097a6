#include "generator/graded_generator.hpp"

#include <algorithm>
#include <climits>
#include <vector>

#include "app/puzzle_rating.hpp"
#include "generator/easy_steps.hpp"
#include "generator/generator_random.hpp"
#include "solver/any_completion.hpp"

namespace rastrix {

namespace {

using Clock = std::chrono::steady_clock;

// The random values a full grid starts from: as many as the board has rows, few enough that
// nearly every seeded board has a completion, enough that the completion depends on the draws.
int seededValues(Kind kind) { return facts(kind).edge; }

// The lowest number of a technique above the grade. The easiest path takes a harder technique
// before one of the grade when its number is lower (fish before the hidden quad), so a step of
// the grade with this number or more is only the path's step when no harder one comes first.
int lowestAbove(ladder::Grade grade) {
    int lowest = INT_MAX;
    for (const ladder::TechniqueFacts& t : ladder::kTechniques)
        if (t.grade > grade && t.grade != ladder::Grade::SearchOnly) lowest = std::min(lowest, t.tenths);
    return lowest;
}

class GradedRun {
public:
    GradedRun(const GradedRequest& request, const std::atomic<bool>* cancel)
        : request_(request), cancel_(cancel), random_(request.seed),
          deadline_(Clock::now() + request.timeLimit),
          lowestAbove_(lowestAbove(request.grade)) {}

    bool stopped() const { return (cancel_ != nullptr && cancel_->load()) || Clock::now() >= deadline_; }
    bool cancelled() const { return cancel_ != nullptr && cancel_->load(); }

    // One attempt: the puzzle when it has the grade asked for.
    std::optional<std::pair<Board, ladder::LadderRating>> attempt() {
        std::optional<std::vector<int>> grid = fullGrid();
        if (!grid) return std::nullopt;
        std::vector<int> values = std::move(*grid);
        if (!removeGivens(values)) return std::nullopt;
        const Board puzzle = boardOf(values);
        std::optional<ladder::Position> position = ladder::puzzlePosition(puzzle, cancel_);
        if (!position || !position->oneCompletion) return std::nullopt;
        const ladder::LadderRating rating = ladder::ratingOf(ladder::solvingPath(std::move(*position)));
        if (rating.grade != request_.grade) return std::nullopt;
        return std::make_pair(puzzle, rating);
    }

private:
    int edge() const { return facts(request_.kind).edge; }

    Board boardOf(const std::vector<int>& values) const {
        Board board;
        board.ClrArray(request_.kind);
        board.Diagonale = request_.diagonal;
        const int n = edge();
        for (int c = 0; c < n * n; ++c)
            if (at(values, c) >= 0) board.SetValue(c % n, c / n, at(values, c));
        if (request_.diagonal) board.xDoku();
        return board;
    }

    // A full grid that keeps every rule, from a few random values; nothing when they have no
    // completion or the run was stopped.
    std::optional<std::vector<int>> fullGrid() {
        const int n = edge();
        ladder::Position seeded = ladder::positionOf(request_.kind, request_.diagonal, std::vector<int>(toSize(n * n), -1));
        for (int i = 0; i < seededValues(request_.kind); ++i) {
            const int cell = random_.below(n * n);
            const Mask candidates = at(seeded.candidates, cell);
            if (seeded.filled(cell) || candidates == 0) continue;
            std::vector<int> choices;
            forEachValue(candidates, [&](int v) { choices.push_back(v); });
            ladder::place(seeded, cell, at(choices, random_.below(count(choices))));
        }
        if (seeded.broken()) return std::nullopt;
        std::vector<int> values(seeded.value.begin(), seeded.value.end());
        Board board = boardOf(values);
        if (!CompleteWithAnyCompletion(board, cancel_)) return std::nullopt;
        for (int c = 0; c < n * n; ++c) at(values, c) = board.Arr[c % n][c / n].Value;
        const ladder::Position full = ladder::positionOf(request_.kind, request_.diagonal, values);
        if (full.emptyCells() != 0 || full.broken()) return std::nullopt;
        return values;
    }

    // Whether the easiest path from the values fills the board with no technique above the grade
    // asked for. The uniqueness techniques may take part, as they will in the puzzle's rating;
    // when they do, the path without them must fill the board as well, which shows that the
    // puzzle has one completion.
    bool withinGrade(const std::vector<int>& values) {
        ladder::Position position = ladder::positionOf(request_.kind, request_.diagonal, values);
        position.oneCompletion = true;
        const std::optional<bool> restsOnUniqueness = pathWithinGrade(position);
        if (!restsOnUniqueness) return false;
        if (!*restsOnUniqueness) return true;
        position = ladder::positionOf(request_.kind, request_.diagonal, values);
        return pathWithinGrade(position).has_value();
    }

    // Whether the easiest path fills the board with no technique above the grade (stopping at the
    // first one), and if so whether it took a uniqueness technique.
    std::optional<bool> pathWithinGrade(ladder::Position& position) const {
        bool restsOnUniqueness = false;
        const bool intersections = request_.grade >= ladder::Grade::Medium;
        const ladder::Technique lastTaken = intersections ? ladder::Technique::Claiming : ladder::Technique::NakedSingle;
        for (takeEasySteps(position, intersections); position.emptyCells() != 0; takeEasySteps(position, intersections)) {
            std::optional<ladder::Step> step = ladder::easiestStep(position, request_.grade, lastTaken);
            if (!step) return std::nullopt;
            if (step->tenths >= lowestAbove_) {
                const std::optional<ladder::Step> any = ladder::easiestStep(position, ladder::Grade::SearchOnly, lastTaken);
                if (!any || ladder::facts(any->technique).grade > request_.grade) return std::nullopt;
            }
            restsOnUniqueness = restsOnUniqueness || ladder::restsOnUniqueness(step->technique);
            ladder::apply(position, *step);
        }
        if (position.broken()) return std::nullopt;
        return restsOnUniqueness;
    }
    // Takes values away in a random order while the puzzle stays within the grade; false when the
    // run was stopped on the way. A value that would come back at once as a single goes without
    // a look at the path: the puzzle reaches the same position after its singles as before.
    bool removeGivens(std::vector<int>& values) {
        std::vector<int> order(values.size());
        for (int c = 0; c < count(order); ++c) at(order, c) = c;
        for (int i = count(order) - 1; i > 0; --i) std::swap(at(order, i), at(order, random_.below(i + 1)));
        for (int cell : order) {
            if (stopped()) return false;
            const int value = at(values, cell);
            at(values, cell) = -1;
            if (comesBackAsSingle(values, cell, value)) continue;
            if (!withinGrade(values)) at(values, cell) = value;
        }
        return true;
    }

    // Whether the empty cell would take the value at once: as the one value its peers leave it,
    // or as the one place left for the value in one of its units.
    bool comesBackAsSingle(const std::vector<int>& values, int cell, int value) const {
        const KindUnits& units = KindUnits::of(request_.kind);
        Mask taken = 0;
        for (int peer : units.peers(cell, request_.diagonal))
            if (at(values, peer) >= 0) taken |= bitOf(at(values, peer));
        if (countValues(fullMask(edge() - 1) & ~taken) == 1) return true;
        for (int unit : units.unitsOf(cell, request_.diagonal)) {
            bool elsewhere = false;
            for (int c : units.cells(unit))
                if (c != cell && at(values, c) < 0 && couldTake(values, c, value)) {
                    elsewhere = true;
                    break;
                }
            if (!elsewhere) return true;
        }
        return false;
    }

    // Whether none of the empty cell's peers holds the value.
    bool couldTake(const std::vector<int>& values, int cell, int value) const {
        for (int peer : KindUnits::of(request_.kind).peers(cell, request_.diagonal))
            if (at(values, peer) == value) return false;
        return true;
    }

    const GradedRequest& request_;
    const std::atomic<bool>* cancel_;
    GeneratorRandom random_;
    Clock::time_point deadline_;
    int lowestAbove_;
};

}  // namespace

GradedResult generateGraded(const GradedRequest& request, const std::atomic<bool>* cancel,
                            const std::function<void(int attempts)>& progress) {
    GradedResult result;
    GradedRun run(request, cancel);
    while (!run.stopped()) {
        std::optional<std::pair<Board, ladder::LadderRating>> found = run.attempt();
        ++result.attempts;
        if (progress) progress(result.attempts);
        if (found) {
            result.puzzle = found->first;
            result.rating = found->second;
            return result;
        }
    }
    result.cancelled = run.cancelled();
    return result;
}

}  // namespace rastrix

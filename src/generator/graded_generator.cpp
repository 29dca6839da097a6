#include "generator/graded_generator.hpp"

#include <algorithm>
#include <vector>

#include "app/puzzle_rating.hpp"
#include "generator/generator_random.hpp"
#include "generator/grade_check.hpp"
#include "solver/any_completion.hpp"

namespace rastrix {

namespace {

using Clock = std::chrono::steady_clock;

// The random values a full grid starts from: as many as the board has rows, few enough that
// nearly every seeded board has a completion, enough that the completion depends on the draws.
int seededValues(Kind kind) { return facts(kind).edge; }

class GradedRun {
public:
    GradedRun(const GradedRequest& request, const std::atomic<bool>* cancel)
        : request_(request), cancel_(cancel), random_(request.seed),
          deadline_(Clock::now() + request.timeLimit),
          check_(request.kind, request.diagonal, request.grade) {}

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

    // Takes values away in a random order while the puzzle stays within the grade; false when the
    // run was stopped on the way.
    bool removeGivens(std::vector<int>& values) {
        std::vector<int> order(values.size());
        for (int c = 0; c < count(order); ++c) at(order, c) = c;
        for (int i = count(order) - 1; i > 0; --i) std::swap(at(order, i), at(order, random_.below(i + 1)));
        for (int cell : order) {
            if (stopped()) return false;
            const int value = at(values, cell);
            at(values, cell) = -1;
            if (!check_.keepsGrade(values, cell, value)) at(values, cell) = value;
        }
        return true;
    }

    const GradedRequest& request_;
    const std::atomic<bool>* cancel_;
    GeneratorRandom random_;
    Clock::time_point deadline_;
    GradeCheck check_;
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

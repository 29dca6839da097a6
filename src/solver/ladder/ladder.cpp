/*
 * Runs a fixed table of technique finders against a position and turns the steps they return into
 * a path and a rating. puzzlePosition builds the start, solvingPath asks easiestStep for a step
 * and applies it until none comes back, and ratingOf reduces the path to its maximum. Each search
 * begins again at the first rung, because a step can open up easier ones. The only state that
 * changes on the way is the path's own copy of the position.
 */
#include "solver/ladder/ladder.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>

#include "solver/completion_counter.hpp"
#include "solver/ladder/als.hpp"
#include "solver/ladder/chains.hpp"
#include "solver/ladder/fish.hpp"
#include "solver/ladder/forcing.hpp"
#include "solver/ladder/intersections.hpp"
#include "solver/ladder/single_value.hpp"
#include "solver/ladder/singles.hpp"
#include "solver/ladder/subsets.hpp"
#include "solver/ladder/uniqueness.hpp"
#include "solver/ladder/wings.hpp"

namespace rastrix::ladder {

namespace {

using Finder = std::optional<Step> (*)(const Position&);
// A search that can run long on the large boards: it looks at the cancel flag on its way.
using StoppableFinder = std::optional<Step> (*)(const Position&, const std::atomic<bool>* cancel);

// The finder's signature picks the constructor, so exactly one of the two pointers is set and
// run() can tell from find alone which one to call.
struct Rung {
    constexpr Rung(Technique t, Finder f) : technique(t), find(f) {}
    constexpr Rung(Technique t, StoppableFinder f) : technique(t), findStoppable(f) {}

    std::optional<Step> run(const Position& position, const std::atomic<bool>* cancel) const {
        return find != nullptr ? find(position) : findStoppable(position, cancel);
    }

    Technique technique;
    Finder find = nullptr;
    StoppableFinder findStoppable = nullptr;
};

// Relaxed order is enough, as only the flag's own value is used and no other data is read on the
// strength of it.
bool isSet(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

// The techniques the ladder tries, easiest first: in the order of their numbers, the technique
// table's order among equals.
constexpr std::array kRungs = {
    Rung{Technique::FullHouse, findFullHouse},
    Rung{Technique::HiddenSingleBlock, findHiddenSingleInBlock},
    Rung{Technique::HiddenSingleLine, findHiddenSingleInLine},
    Rung{Technique::NakedSingle, findNakedSingle},
    Rung{Technique::Pointing, findPointing},
    Rung{Technique::Claiming, findClaiming},
    Rung{Technique::NakedPair, findNakedPair},
    Rung{Technique::XWing, findXWing},
    Rung{Technique::HiddenPair, findHiddenPair},
    Rung{Technique::FinnedXWing, findFinnedXWing},
    Rung{Technique::NakedTriple, findNakedTriple},
    Rung{Technique::Swordfish, findSwordfish},
    Rung{Technique::HiddenTriple, findHiddenTriple},
    Rung{Technique::FinnedSwordfish, findFinnedSwordfish},
    Rung{Technique::XYWing, findXYWing},
    Rung{Technique::XYZWing, findXYZWing},
    Rung{Technique::UniqueRectangle, findUniqueRectangle},
    Rung{Technique::NakedQuad, findNakedQuad},
    Rung{Technique::Jellyfish, findJellyfish},
    Rung{Technique::HiddenQuad, findHiddenQuad},
    Rung{Technique::FinnedJellyfish, findFinnedJellyfish},
    Rung{Technique::BugPlusOne, findBugPlusOne},
    Rung{Technique::Skyscraper, findSkyscraper},
    Rung{Technique::TwoStringKite, findTwoStringKite},
    Rung{Technique::EmptyRectangle, findEmptyRectangle},
    Rung{Technique::WWing, findWWing},
    Rung{Technique::SimpleColouring, findSimpleColouring},
    Rung{Technique::XChain, findXChain},
    Rung{Technique::XYChain, findXYChain},
    Rung{Technique::AlsXz, findAlsXz},
    Rung{Technique::AlternatingChain, findAlternatingChain},
    Rung{Technique::GroupedXChain, findGroupedXChain},
    Rung{Technique::GroupedAlternatingChain, findGroupedAlternatingChain},
    Rung{Technique::CellForcingChain, findCellForcingChain},
    Rung{Technique::ContradictionChain, findContradictionChain},
    Rung{Technique::UnitForcingChain, findUnitForcingChain},
    Rung{Technique::ForcingNet, findForcingNet},
};

// Compares neighbours only, which is enough for the whole table: tenths may not fall, and among
// equal tenths the enum order decides. A rung put in the wrong place stops the build at the
// assertion below.
constexpr bool easiestFirst() {
    for (std::size_t i = 1; i < kRungs.size(); ++i) {
        const TechniqueFacts& before = facts(kRungs[i - 1].technique);
        const TechniqueFacts& after = facts(kRungs[i].technique);
        if (before.tenths > after.tenths || (before.tenths == after.tenths && before.technique > after.technique))
            return false;
    }
    return true;
}
static_assert(easiestFirst(), "the rungs stand in the order of their numbers");

}  // namespace

std::optional<Step> easiestStep(const Position& position, Grade ceiling, std::optional<Technique> after,
                                const std::atomic<bool>* cancel) {
    if (position.emptyCells() == 0 || position.broken()) return std::nullopt;
    // The rung of `after` is itself skipped: the iteration that meets it clears the flag and still
    // continues. A technique that has no rung would skip the whole table and give nothing.
    bool skipping = after.has_value();
    for (const Rung& rung : kRungs) {
        if (skipping) {
            skipping = rung.technique != *after;
            continue;
        }
        if (isSet(cancel)) return std::nullopt;
        // A rung above the ceiling is passed over without ending the loop, since the table is
        // checked for order by number and not by grade.
        if (facts(rung.technique).grade <= ceiling)
            if (std::optional<Step> step = rung.run(position, cancel)) return step;
    }
    return std::nullopt;
}

SolvingPath solvingPath(Position position, Grade ceiling, const std::atomic<bool>* cancel) {
    SolvingPath path;
    while (std::optional<Step> step = easiestStep(position, ceiling, std::nullopt, cancel)) {
        // The step is applied before it is moved into the path, because the move may leave its
        // lists empty.
        apply(position, *step);
        path.steps.push_back(std::move(*step));
    }
    path.solved = position.emptyCells() == 0 && !position.broken();
    // A path that filled the board counts in full even if the flag was set meanwhile. An unsolved
    // one with the flag set is marked cancelled, as it can't be told here whether the ladder was
    // really stuck.
    path.cancelled = !path.solved && isSet(cancel);
    return path;
}

// Number and grade are maxima taken separately: steps of 23 and 34 tenths give 34. An unsolved
// path keeps the highest number of its steps, but its grade becomes SearchOnly. A solved path
// without steps stays at 0 and Easy.
LadderRating ratingOf(const SolvingPath& path) {
    RASTRIX_ASSERT(!path.cancelled);
    LadderRating rating;
    for (const Step& step : path.steps) {
        rating.tenths = std::max(rating.tenths, step.tenths);
        rating.grade = std::max(rating.grade, facts(step.technique).grade);
    }
    if (!path.solved) rating.grade = Grade::SearchOnly;
    return rating;
}

std::optional<Position> puzzlePosition(const Board& givens, const std::atomic<bool>* cancel) {
    Position position = positionOf(givens);
    // A broken position goes back without a count, since no completion can mend it.
    if (position.broken()) return position;
    CompletionCounter counter;
    counter.load(givens);
    // Two completions already show that there isn't exactly one, so the count need not go further.
    const CountResult result = counter.count({.limit = 2, .cancel = cancel});
    if (result.cancelled) return std::nullopt;
    position.oneCompletion = result.completions == 1;
    return position;
}

// Integer division and remainder keep the text exact: 34 gives 3 and 4, so "3.4", and 120 gives
// "12.0".
std::string numberText(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

std::string ratingText(const LadderRating& rating) {
    if (rating.grade == Grade::SearchOnly) return std::string(facts(rating.grade).name);
    return numberText(rating.tenths) + " " + std::string(facts(rating.grade).name);
}

}  // namespace rastrix::ladder

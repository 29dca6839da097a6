/*
 * Searches one value at a time for removals that follow from its strong links, and returns the
 * first step that removes something. Skyscraper and two-string kite share one search over pairs of
 * links and differ in the line types they accept. The empty rectangle combines a block's cross
 * with one link, and colouring follows whole clusters of links. Nothing here changes the position:
 * a step carries its removals, the cells and candidates that prove them, and the German reason.
 * The searches rely on filled cells having an empty candidate mask.
 */
#include "solver/ladder/single_value.hpp"

#include <array>

#include "solver/ladder/strong_links.hpp"
#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

// Rows, columns and diagonals are lines; a link in a block therefore takes part in neither the
// skyscraper nor the kite.
bool isLine(UnitType type) { return type != UnitType::Block; }

// The two diagonals count as one type, so a pair of them is a skyscraper and not a kite. With this
// one test, asked for or negated, a pair of lines belongs to exactly one of the two techniques.
bool sameLineType(UnitType a, UnitType b) {
    const auto diagonal = [](UnitType t) { return t == UnitType::Diagonal || t == UnitType::AntiDiagonal; };
    return a == b || (diagonal(a) && diagonal(b));
}

std::string cellList(const Position& p, const std::vector<int>& cells) {
    std::string text;
    for (int c : cells) text += (text.empty() ? "" : "; ") + cellName(p, c);
    return text;
}

std::vector<CellValue> removalsOf(const std::vector<int>& cells, int value) {
    std::vector<CellValue> removals;
    for (int c : cells) removals.push_back({c, value});
    return removals;
}

// Strong links first and second of value whose ends firstNear and secondNear see each other:
// one of the far ends holds the value.
std::optional<Step> joinedLinks(const Position& p, Technique technique, int value, const StrongLink& first,
                                const StrongLink& second, bool shapeFits) {
    // If firstNear and secondNear see each other, they cannot both hold the value. At least one
    // link then has it at its far end, so a cell that sees both far ends cannot hold it.
    if (!shapeFits || first.unit == second.unit) return std::nullopt;
    const KindUnits& units = p.units();
    // The four turns try each end of each link as the near one: turn 0 pairs a with a, turn 1
    // first.b with second.a, turn 2 first.a with second.b, and turn 3 b with b.
    for (int turn = 0; turn < 4; ++turn) {
        const int firstNear = turn % 2 == 0 ? first.a : first.b;
        const int firstFar = turn % 2 == 0 ? first.b : first.a;
        const int secondNear = turn / 2 == 0 ? second.a : second.b;
        const int secondFar = turn / 2 == 0 ? second.b : second.a;
        const std::array cells = {firstNear, firstFar, secondNear, secondFar};
        // Links in two units can share a cell, or even both cells when these lie in a row and a
        // block together. The argument needs four separate cells, so such pairs are dropped.
        bool distinct = true;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) distinct = distinct && at(cells, i) != at(cells, j);
        if (!distinct || !units.sees(firstNear, secondNear, p.diagonal)) continue;
        // With N = 9 and 3 x 3 blocks, take links 1-7 in row 0 and 46-53 in row 5. Cells 1 and 46
        // share column 1, so 7 or 53 holds the value. Cells 17 and 26 see 7 through the block and
        // 53 through column 8; 34 and 43 see 7 through column 7 and 53 through the block. Those of
        // them that have the candidate lose it.
        const std::vector<int> targets = cellsSeeingBoth(p, value, firstFar, secondFar);
        if (targets.empty()) continue;
        const std::string v = valueName(p, value);
        return Step{technique, facts(technique).tenths, {}, removalsOf(targets, value), {first.unit, second.unit},
                    {firstNear, firstFar, secondNear, secondFar},
                    {{firstNear, value}, {firstFar, value}, {secondNear, value}, {secondFar, value}},
                    "Die " + v + " steht in " + unitName(units, first.unit) + " nur in " + cellName(p, firstNear) + " oder " +
                        cellName(p, firstFar) + ", in " + unitName(units, second.unit) + " nur in " +
                        cellName(p, secondNear) + " oder " + cellName(p, secondFar) + ". " + cellName(p, firstNear) +
                        " und " + cellName(p, secondNear) + " sehen sich, also steht die " + v + " in " +
                        cellName(p, firstFar) + " oder in " + cellName(p, secondFar) +
                        "; in den Zellen, die beide sehen, fällt sie weg: " + cellList(p, targets) + "."};
    }
    return std::nullopt;
}

template <class ShapeFits>
std::optional<Step> twoStrongLinks(const Position& p, Technique technique, ShapeFits shapeFits) {
    const KindUnits& units = p.units();
    // Values are tried in ascending order and each unordered pair of links once. joinedLinks tries
    // both directions itself, so j can start after i.
    for (int value = 0; value < p.edge(); ++value) {
        const std::vector<StrongLink> links = strongLinksOf(p, value);
        for (int i = 0; i < count(links); ++i)
            for (int j = i + 1; j < count(links); ++j) {
                const StrongLink& first = at(links, i);
                const StrongLink& second = at(links, j);
                const bool fits = shapeFits(units.type(first.unit), units.type(second.unit));
                if (auto step = joinedLinks(p, technique, value, first, second, fits)) return step;
            }
    }
    return std::nullopt;
}

// The value's places in a block, when they lie in the cross of one row and one column of it
// and in neither alone: the cross's row and column, or nothing.
struct Cross {
    // Row and column count from 0 across the whole board, not within the block.
    int row;
    int column;
};

std::optional<Cross> emptyRectangleCross(const Position& p, int value, int block) {
    const KindUnits& units = p.units();
    const int n = p.edge();
    std::vector<int> places;
    for (int c : units.cells(block))
        if (holds(at(p.candidates, c), value)) places.push_back(c);
    // A block that already holds the value has no places for it and drops out here, as does one
    // with a single place, which is a hidden single.
    if (count(places) < 2) return std::nullopt;
    // The first cell listed for a block is taken as its top left corner; the row and column ranges
    // below depend on that order.
    const int top = units.cells(block).front();
    for (int r = top / n; r < top / n + units.blockEdge(); ++r)
        for (int k = top % n; k < top % n + units.blockEdge(); ++k) {
            // At least one place must lie off the row and one off the column. Otherwise one line
            // alone holds the value within the block, which is an intersection and no cross.
            bool inCross = true;
            bool offRow = false;
            bool offColumn = false;
            for (int c : places) {
                inCross = inCross && (c / n == r || c % n == k);
                offRow = offRow || c / n != r;
                offColumn = offColumn || c % n != k;
            }
            // Two places in different rows and columns fit two crosses, and the first in reading
            // order is returned: for cells 1 and 9 with N = 9, row 0 with column 0 comes before
            // row 1 with column 1.
            if (inCross && offRow && offColumn) return Cross{r, k};
        }
    return std::nullopt;
}

// A strong link in a column that starts on the cross's row outside the block (or in a row that
// starts on its column): where its far end's line meets the other arm of the cross, the value
// goes.
std::optional<int> rectangleTarget(const Position& p, int value, int block, Cross cross, const StrongLink& link, int& near) {
    // If the far end holds the value, the target sees it along their common line. If the near end
    // holds it, that arm of the cross is ruled out and the value lies on the other arm, whose line
    // also passes through the target. Either way the target loses it.
    const KindUnits& units = p.units();
    const int n = p.edge();
    const UnitType type = units.type(link.unit);
    if (type != UnitType::Row && type != UnitType::Column) return std::nullopt;
    for (int turn = 0; turn < 2; ++turn) {
        // near is handed back to the caller and is overwritten on each turn, so it has a meaning
        // only when a target is returned.
        near = turn == 0 ? link.a : link.b;
        const int far = turn == 0 ? link.b : link.a;
        if (units.blockUnit(near) == block) continue;
        const bool inColumn = type == UnitType::Column;
        const bool startsOnArm = inColumn ? near / n == cross.row : near % n == cross.column;
        if (!startsOnArm) continue;
        // With N = 9, a cross at row 1 and column 1 and a column link from near 14 to far 50, the
        // target is 5 * 9 + 1 = 46, in far's row and the cross's column.
        const int target = inColumn ? (far / n) * n + cross.column : cross.row * n + far % n;
        // When far itself lies on the other arm's line, the formula yields far, which is no third
        // cell. A target inside the block could be one of the places the proof rests on.
        if (target == far || units.blockUnit(target) == block || !holds(at(p.candidates, target), value)) continue;
        return target;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> findSkyscraper(const Position& p) {
    return twoStrongLinks(p, Technique::Skyscraper,
                          [](UnitType a, UnitType b) { return isLine(a) && isLine(b) && sameLineType(a, b); });
}

// Besides a row with a column, this accepts a diagonal with a row or a column when the diagonal
// rule is on.
std::optional<Step> findTwoStringKite(const Position& p) {
    return twoStrongLinks(p, Technique::TwoStringKite,
                          [](UnitType a, UnitType b) { return isLine(a) && isLine(b) && !sameLineType(a, b); });
}

std::optional<Step> findEmptyRectangle(const Position& p) {
    const KindUnits& units = p.units();
    const int n = p.edge();
    for (int value = 0; value < n; ++value) {
        const std::vector<StrongLink> links = strongLinksOf(p, value);
        // Blocks are expected to have the unit numbers 2N to 3N - 1, that is 18 to 26 for N = 9.
        for (int block = 2 * n; block < 3 * n; ++block) {
            const std::optional<Cross> cross = emptyRectangleCross(p, value, block);
            if (!cross) continue;
            for (const StrongLink& link : links) {
                int near = -1;
                const std::optional<int> target = rectangleTarget(p, value, block, *cross, link, near);
                if (!target) continue;
                const int far = near == link.a ? link.b : link.a;
                const std::string v = valueName(p, value);
                Step step{Technique::EmptyRectangle, facts(Technique::EmptyRectangle).tenths, {}, {{*target, value}},
                          {block, link.unit}, {near, far}, {{near, value}, {far, value}},
                          "In " + unitName(units, block) + " steht die " + v + " nur in Zeile " +
                              std::to_string(cross->row + 1) + " oder Spalte " + std::to_string(cross->column + 1) +
                              ". In " + unitName(units, link.unit) + " steht sie nur in " + cellName(p, near) + " oder " +
                              cellName(p, far) + ". Steht sie in " + cellName(p, far) + ", sieht diese Zelle " +
                              cellName(p, *target) + "; steht sie in " + cellName(p, near) + ", bleibt ihr in " +
                              unitName(units, block) + " nur die andere Linie, die " + cellName(p, *target) +
                              " sieht. Also fällt die " + v + " in " + cellName(p, *target) + " weg."};
                // The block's places are half of the proof, so they follow the two link ends in
                // both the cells and the marked candidates.
                for (int c : units.cells(block))
                    if (holds(at(p.candidates, c), value)) {
                        step.cells.push_back(c);
                        step.proof.push_back({c, value});
                    }
                return step;
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> findSimpleColouring(const Position& p) {
    const KindUnits& units = p.units();
    for (int value = 0; value < p.edge(); ++value) {
        const std::vector<StrongLink> links = strongLinksOf(p, value);
        // Neighbours by strong link for each cell. Two cells linked in both a row and a block list
        // each other twice, which does no harm because a cell is coloured once.
        std::vector<std::vector<int>> joined(toSize(p.cellCount()));
        for (const StrongLink& link : links) {
            at(joined, link.a).push_back(link.b);
            at(joined, link.b).push_back(link.a);
        }
        // The colours are kept across the seeds of one value, so a cluster is built from its
        // lowest cell and not started again from its other cells.
        std::vector<int> colour(toSize(p.cellCount()), -1);
        for (int seed = 0; seed < p.cellCount(); ++seed) {
            if (at(joined, seed).empty() || at(colour, seed) >= 0) continue;
            // Colour the seed's cluster in turn along its strong links.
            std::array<std::vector<int>, 2> sides;
            std::vector<int> queue = {seed};
            at(colour, seed) = 0;
            // The queue grows while it is read, hence the index instead of an iterator. A strong
            // link has the value at exactly one end, so neighbours get opposite colours: along a
            // chain 3-30-35, cells 3 and 35 get colour 0 and 30 gets colour 1.
            for (int i = 0; i < count(queue); ++i) {
                const int c = at(queue, i);
                at(sides, at(colour, c)).push_back(c);
                for (int d : at(joined, c))
                    if (at(colour, d) < 0) {
                        at(colour, d) = 1 - at(colour, c);
                        queue.push_back(d);
                    }
            }
            // Two cells are a single link with one cell per colour, so no wrap is possible; such a
            // cluster is not used for a trap either.
            if (count(queue) < 3) continue;
            const std::string v = valueName(p, value);
            // The text is shared by both outcomes. In a wrap the whole colour is false, because
            // its cells hold the value together or not at all and two of them exclude each other.
            const std::string coloured = "Die starken Verbindungen der " + v + " färben " + cellList(p, at(sides, 0)) +
                                         " blau und " + cellList(p, at(sides, 1)) +
                                         " grün; eine der beiden Farben trägt die " + v + ".";
            std::vector<CellValue> proof;
            for (int c : queue) proof.push_back({c, value});
            // Colour wrap: two cells of one colour see each other.
            for (int side = 0; side < 2; ++side)
                for (int a : at(sides, side))
                    for (int b : at(sides, side))
                        if (a < b && units.sees(a, b, p.diagonal))
                            return Step{Technique::SimpleColouring, facts(Technique::SimpleColouring).tenths, {},
                                        removalsOf(at(sides, side), value), {}, queue, proof,
                                        coloured + " " + cellName(p, a) + " und " + cellName(p, b) + " haben dieselbe Farbe und sehen sich, also fällt die " + v +
                                            " in allen Zellen dieser Farbe weg."};
            // Colour trap: a cell outside the cluster sees both colours.
            std::vector<int> trapped;
            for (int c = 0; c < p.cellCount(); ++c) {
                if (!holds(at(p.candidates, c), value) || at(colour, c) >= 0) continue;
                // Whichever colour is true, a cell that sees one of each loses the value. The two
                // cells it sees need not be linked to each other.
                std::array<bool, 2> sees = {false, false};
                for (int side = 0; side < 2; ++side)
                    for (int d : at(sides, side)) at(sees, side) = at(sees, side) || units.sees(c, d, p.diagonal);
                if (sees[0] && sees[1]) trapped.push_back(c);
            }
            if (!trapped.empty())
                return Step{Technique::SimpleColouring, facts(Technique::SimpleColouring).tenths, {}, removalsOf(trapped, value),
                            {}, queue, proof,
                            coloured + " Diese Zellen sehen beide Farben, also fällt die " + v + " dort weg: " +
                                cellList(p, trapped) + "."};
        }
    }
    return std::nullopt;
}

}  // namespace rastrix::ladder

#include "solver/ladder/chains.hpp"

#include <algorithm>
#include <array>

#include "solver/ladder/strong_links.hpp"
#include "solver/ladder/wording.hpp"

namespace rastrix::ladder {

namespace {

// The longest chain (in links) and the chain states one search may visit, by kind. Players
// rarely follow chains beyond 13 links; the state budget keeps a 25 x 25 search within a hint's
// time (bench/README.md).
struct ChainLimits {
    Kind kind;
    int links;
    int states;
};
inline constexpr std::array<ChainLimits, 3> kChainLimits = {{
    {Kind::Sudoku, 13, 400000},
    {Kind::Tetradoku, 13, 400000},
    {Kind::Pentadoku, 11, 400000},
}};

const ChainLimits& limitsOf(Kind kind) { return at(kChainLimits, static_cast<int>(kind)); }

// Which links a chain may use.
struct LinkRules {
    bool strongInCell;  // a cell's two candidates
    bool strongInUnit;  // a value's two places in a unit
    bool weakInCell;    // two candidates of a cell
    bool weakOnValue;   // one value in two cells that see each other
    bool groups = false;  // nodes that are groups: a value's places in one block and one line
};

// A value's places in the 2 or 3 cells where a block and a row or column meet that hold it: it
// stands in one of them (the group is true) or in none.
struct Group {
    int value;
    int block;  // its units
    int line;
    std::vector<int> cells;
    // The nodes that hold the value's other places in the block and in the line, or -1.
    std::array<int, 2> partners = {-1, -1};
};

// The candidates of a position as nodes (cell * N + value), after them the groups when the rules
// take them, and their links.
class LinkGraph {
public:
    LinkGraph(const Position& p, LinkRules rules) : p_(p), units_(p.units()), n_(p.edge()), rules_(rules) {
        // A value's two places in each unit, where it has exactly two.
        pair_.assign(toSize(units_.unitCount(p.diagonal) * n_), {-1, -1});
        for (int unit = 0; unit < units_.unitCount(p.diagonal); ++unit)
            for (int v = 0; v < n_; ++v) {
                std::array<int, 2> places = {-1, -1};
                int found = 0;
                for (int c : units_.cells(unit))
                    if (holds(at(p.candidates, c), v) && found++ < 2) at(places, found - 1) = c;
                if (found == 2) at(pair_, unit * n_ + v) = places;
            }
        if (rules.groups) findGroups();
    }

    int nodeCount() const { return p_.cellCount() * n_ + count(groups_); }
    bool isGroup(int node) const { return node >= p_.cellCount() * n_; }
    const Group& group(int node) const { return at(groups_, node - p_.cellCount() * n_); }
    int cellOf(int node) const { return node / n_; }  // a candidate's cell
    int valueOf(int node) const { return isGroup(node) ? group(node).value : node % n_; }
    int node(int cell, int value) const { return cell * n_ + value; }
    // A candidate node stands in the position; a group always does.
    bool present(int node) const { return isGroup(node) || holds(at(p_.candidates, cellOf(node)), valueOf(node)); }
    std::vector<int> cellsOf(int node) const { return isGroup(node) ? group(node).cells : std::vector<int>{cellOf(node)}; }

    template <class F>
    void forStrong(int nodeId, F&& f) const {
        const int v = valueOf(nodeId);
        if (isGroup(nodeId)) {
            for (int other : group(nodeId).partners)
                if (other >= 0) f(other);
            return;
        }
        const int c = cellOf(nodeId);
        const Mask m = at(p_.candidates, c);
        if (rules_.strongInCell && countValues(m) == 2) f(node(c, lowestValue(m & ~bitOf(v))));
        if (!rules_.strongInUnit) return;
        for (int unit : units_.unitsOf(c, p_.diagonal)) {
            const std::array<int, 2>& places = at(pair_, unit * n_ + v);
            if (places[0] >= 0) f(node(places[0] == c ? places[1] : places[0], v));
            else if (rules_.groups && unit < 3 * n_)
                if (const int other = at(groupPartner_, nodeId * 3 + unit / n_); other >= 0) f(other);
        }
    }

    template <class F>
    void forWeak(int nodeId, F&& f) const {
        const int v = valueOf(nodeId);
        if (isGroup(nodeId)) {
            const Group& g = group(nodeId);
            for (int d : units_.peers(g.cells.front(), p_.diagonal))
                if (holds(at(p_.candidates, d), v) && weak(node(d, v), nodeId)) f(node(d, v));
            for (int unit : {g.block, g.line})
                for (int other : at(groupsIn_, unit * n_ + v))
                    if (weak(other, nodeId)) f(other);
            return;
        }
        const int c = cellOf(nodeId);
        if (rules_.weakInCell)
            for (int w : valuesOf(at(p_.candidates, c) & ~bitOf(v))) f(node(c, w));
        if (!rules_.weakOnValue) return;
        for (int d : units_.peers(c, p_.diagonal))
            if (holds(at(p_.candidates, d), v)) f(node(d, v));
        if (rules_.groups)
            for (int unit : units_.unitsOf(c, p_.diagonal))
                if (unit < 3 * n_)
                    for (int other : at(groupsIn_, unit * n_ + v))
                        if (weak(nodeId, other)) f(other);
    }

    // Two nodes that cannot both hold: two candidates of a cell, or one value in two cells that
    // see each other, or in a candidate and a group, or two groups, that share a unit (the
    // group's block or line) without sharing a cell.
    bool weak(int a, int b) const {
        if (a == b) return false;
        if (!isGroup(a) && !isGroup(b))
            return cellOf(a) == cellOf(b) || (valueOf(a) == valueOf(b) && units_.sees(cellOf(a), cellOf(b), p_.diagonal));
        if (valueOf(a) != valueOf(b)) return false;
        if (!isGroup(a)) return seesGroup(cellOf(a), group(b));
        if (!isGroup(b)) return seesGroup(cellOf(b), group(a));
        const Group& g = group(a);
        const Group& h = group(b);
        if (g.block != h.block && g.line != h.line) return false;
        for (int c : g.cells)
            if (std::find(h.cells.begin(), h.cells.end(), c) != h.cells.end()) return false;
        return true;
    }

    // The candidates other than a and b that see both.
    std::vector<CellValue> seeingBoth(int a, int b) const {
        std::vector<CellValue> found;
        const auto consider = [&](int t) {
            if (t != a && t != b && (!isGroup(a) || weak(t, a)) && weak(t, b)) found.push_back({cellOf(t), valueOf(t)});
        };
        const int first = isGroup(a) ? group(a).cells.front() : cellOf(a);
        if (!isGroup(a))
            for (int w : valuesOf(at(p_.candidates, first) & ~bitOf(valueOf(a)))) consider(node(first, w));
        for (int d : units_.peers(first, p_.diagonal))
            if (holds(at(p_.candidates, d), valueOf(a))) consider(node(d, valueOf(a)));
        return found;
    }

private:
    void findGroups() {
        groupsIn_.assign(toSize(3 * n_ * n_), {});
        groupAt_.assign(toSize(2 * n_ * n_ * n_), -1);
        for (int block = 2 * n_; block < 3 * n_; ++block) {
            std::vector<int> lines;
            for (int c : units_.cells(block))
                for (int line : {units_.rowUnit(c), units_.columnUnit(c)})
                    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
            for (int line : lines)
                for (int v = 0; v < n_; ++v) {
                    Group g{v, block, line, {}};
                    for (int c : units_.cells(block))
                        if (holds(at(p_.candidates, c), v) && inLine(c, line)) g.cells.push_back(c);
                    if (count(g.cells) < 2 || count(g.cells) > 3) continue;
                    const int id = p_.cellCount() * n_ + count(groups_);
                    at(groupAt_, groupKey(line, v, block)) = id;
                    at(groupsIn_, block * n_ + v).push_back(id);
                    at(groupsIn_, line * n_ + v).push_back(id);
                    groups_.push_back(std::move(g));
                }
        }
        // The strong links of the groups: with the rest of the value's places in their units,
        // when that rest is one candidate or one group.
        for (Group& g : groups_) g.partners = {nodeOfPlaces(g.block, g.value, g.cells), nodeOfPlaces(g.line, g.value, g.cells)};
        groupPartner_.assign(toSize(p_.cellCount() * n_ * 3), -1);
        for (int unit = 0; unit < 3 * n_; ++unit)
            for (int v = 0; v < n_; ++v) {
                int places = 0;
                for (int c : units_.cells(unit)) places += holds(at(p_.candidates, c), v) ? 1 : 0;
                if (places < 3 || places > 4) continue;  // a candidate and a group of 2 or 3
                for (int c : units_.cells(unit)) {
                    if (!holds(at(p_.candidates, c), v)) continue;
                    if (const int other = nodeOfPlaces(unit, v, {c}); other >= 0 && isGroup(other))
                        at(groupPartner_, node(c, v) * 3 + unit / n_) = other;
                }
            }
    }

    bool inLine(int cell, int line) const { return line < n_ ? units_.rowUnit(cell) == line : units_.columnUnit(cell) == line; }
    // A cell outside the group in its block or line: it sees every cell of the group.
    bool seesGroup(int cell, const Group& g) const {
        return (units_.blockUnit(cell) == g.block || inLine(cell, g.line)) &&
               std::find(g.cells.begin(), g.cells.end(), cell) == g.cells.end();
    }
    int groupKey(int line, int value, int block) const { return (line * n_ + value) * n_ + block - 2 * n_; }

    // The node of the value's places in the unit other than `taken`: one candidate, or a group;
    // -1 when they are none of these.
    int nodeOfPlaces(int unit, int value, const std::vector<int>& taken) const {
        std::vector<int> rest;
        for (int c : units_.cells(unit))
            if (holds(at(p_.candidates, c), value) && std::find(taken.begin(), taken.end(), c) == taken.end()) rest.push_back(c);
        if (count(rest) == 1) return node(rest.front(), value);
        if (!rules_.groups || count(rest) < 2 || count(rest) > 3) return -1;
        const int block = units_.blockUnit(rest.front());
        int line = units_.rowUnit(rest.front());
        bool sameRow = true;
        bool sameColumn = true;
        for (int c : rest) {
            sameRow = sameRow && units_.rowUnit(c) == line;
            sameColumn = sameColumn && units_.columnUnit(c) == units_.columnUnit(rest.front());
            if (units_.blockUnit(c) != block) return -1;
        }
        if (!sameRow && !sameColumn) return -1;
        if (!sameRow) line = units_.columnUnit(rest.front());
        const int id = at(groupAt_, groupKey(line, value, block));
        return id >= 0 && count(group(id).cells) == count(rest) ? id : -1;
    }

    const Position& p_;
    const KindUnits& units_;
    int n_;
    LinkRules rules_;
    std::vector<std::array<int, 2>> pair_;
    std::vector<Group> groups_;
    std::vector<std::vector<int>> groupsIn_;  // by unit * N + value: the groups of the unit
    std::vector<int> groupAt_;                // by line, value and block: the group's node, or -1
    std::vector<int> groupPartner_;           // by candidate node * 3 + row, column or block: the
                                              // group that holds the value's other places there, or -1
};

struct Chain {
    std::vector<int> nodes;  // from the start (assumed false) to the end (then true)
    std::vector<CellValue> removals;
};

// The chain's nodes take a group, when the rules ask for one.
bool hasGroup(const LinkGraph& graph, const std::vector<int>& parent, int state) {
    for (int s = state; s >= 0; s = at(parent, s))
        if (graph.isGroup(s / 2)) return true;
    return false;
}

// The shortest chain from a start that removes a candidate: breadth first from each start, a
// state being a node and whether the chain makes it true. With groups, only a chain through a
// group counts.
std::optional<Chain> shortestChain(const Position& p, const LinkGraph& graph, int maxLinks, bool needsGroup) {
    const int nodes = graph.nodeCount();
    std::vector<int> parent(toSize(2 * nodes), -2);
    std::vector<int> depth(toSize(2 * nodes), 0);
    std::vector<int> queue;
    std::optional<Chain> best;
    int budget = limitsOf(p.kind).states;
    for (int start = 0; start < nodes; ++start) {
        if (!graph.present(start)) continue;
        for (int s : queue) at(parent, s) = -2;
        queue.assign(1, 2 * start);  // state 2 * node + (1 when true)
        at(parent, 2 * start) = -1;
        at(depth, 2 * start) = 0;
        for (int i = 0; i < count(queue); ++i) {
            const int state = at(queue, i);
            const int links = at(depth, state);
            if (links >= maxLinks || (best && links + 1 >= count(best->nodes) - 1)) break;
            if (--budget <= 0) return best;
            const bool isTrue = state % 2 == 1;
            std::optional<int> reached;
            const auto visit = [&](int next) {
                const int nextState = 2 * next + (isTrue ? 0 : 1);
                if (at(parent, nextState) != -2 || reached) return;
                at(parent, nextState) = state;
                at(depth, nextState) = links + 1;
                queue.push_back(nextState);
                // One strong link alone is an intersection, not a chain.
                if (!isTrue && links + 1 >= 3 && next != start && !graph.seeingBoth(start, next).empty() &&
                    (!needsGroup || hasGroup(graph, parent, nextState)))
                    reached = nextState;
            };
            if (isTrue) graph.forWeak(state / 2, visit);
            else graph.forStrong(state / 2, visit);
            if (!reached) continue;
            Chain chain;
            for (int s = *reached; s >= 0; s = at(parent, s)) chain.nodes.push_back(s / 2);
            std::reverse(chain.nodes.begin(), chain.nodes.end());
            chain.removals = graph.seeingBoth(start, *reached / 2);
            best = std::move(chain);
            break;
        }
    }
    return best;
}

// "7 in Zeile 1, Spalte 1", or for a group "7 in Zeile 1, Spalte 2 oder 3".
std::string nodeName(const Position& p, const LinkGraph& graph, int node) {
    if (!graph.isGroup(node)) return candidateName(p, {graph.cellOf(node), graph.valueOf(node)});
    const Group& g = graph.group(node);
    const int n = p.edge();
    const bool inRow = g.line < n;
    std::string places;
    for (int i = 0; i < count(g.cells); ++i)
        places += (i == 0 ? "" : i + 1 == count(g.cells) ? " oder " : ", ") +
                  std::to_string((inRow ? at(g.cells, i) % n : at(g.cells, i) / n) + 1);
    const std::string line = std::to_string((inRow ? g.cells.front() / n : g.cells.front() % n) + 1);
    return valueName(p, g.value) + " in " + (inRow ? "Zeile " + line + ", Spalte " + places : "Zeile " + places + ", Spalte " + line);
}

std::string chainReason(const Position& p, const LinkGraph& graph, const Chain& chain) {
    std::string text = "Wenn ";
    for (int i = 0; i < count(chain.nodes); ++i) {
        if (i > 0) text += " → ";
        text += (i % 2 == 0 ? "keine " : "") + nodeName(p, graph, at(chain.nodes, i));
    }
    std::string removed;
    for (const CellValue& r : chain.removals) removed += (removed.empty() ? "" : ", ") + candidateName(p, r);
    return text + ". Also steht " + nodeName(p, graph, chain.nodes.front()) + " oder " + nodeName(p, graph, chain.nodes.back()) +
           "; was beide sieht, fällt weg: " + removed + ".";
}

std::optional<Step> chainStep(const Position& p, Technique technique, LinkRules rules, int (*tenthsOf)(int links)) {
    const LinkGraph graph(p, rules);
    const std::optional<Chain> chain = shortestChain(p, graph, limitsOf(p.kind).links, rules.groups);
    if (!chain) return std::nullopt;
    Step step{technique, tenthsOf(count(chain->nodes) - 1), {}, chain->removals, {}, {}, {}, chainReason(p, graph, *chain)};
    for (int node : chain->nodes)
        for (int c : graph.cellsOf(node)) {
            step.proof.push_back({c, graph.valueOf(node)});
            if (std::find(step.cells.begin(), step.cells.end(), c) == step.cells.end()) step.cells.push_back(c);
        }
    return step;
}

}  // namespace

std::optional<Step> findWWing(const Position& p) {
    const KindUnits& units = p.units();
    std::vector<std::vector<StrongLink>> links;
    for (int v = 0; v < p.edge(); ++v) links.push_back(strongLinksOf(p, v));
    for (int c1 = 0; c1 < p.cellCount(); ++c1) {
        const Mask pair = at(p.candidates, c1);
        if (countValues(pair) != 2) continue;
        for (int c2 = c1 + 1; c2 < p.cellCount(); ++c2) {
            if (at(p.candidates, c2) != pair || units.sees(c1, c2, p.diagonal)) continue;
            for (int y : valuesOf(pair)) {
                const int x = lowestValue(pair & ~bitOf(y));
                const std::vector<int> targets = cellsSeeingBoth(p, x, c1, c2);
                if (targets.empty()) continue;
                for (const StrongLink& link : at(links, y)) {
                    if (link.a == c1 || link.a == c2 || link.b == c1 || link.b == c2) continue;
                    int e1 = link.a;
                    int e2 = link.b;
                    if (!(units.sees(e1, c1, p.diagonal) && units.sees(e2, c2, p.diagonal))) std::swap(e1, e2);
                    if (!(units.sees(e1, c1, p.diagonal) && units.sees(e2, c2, p.diagonal))) continue;
                    Step step{Technique::WWing, facts(Technique::WWing).tenths, {}, {}, {link.unit}, {c1, c2, e1, e2},
                              {{c1, x}, {c1, y}, {c2, x}, {c2, y}, {e1, y}, {e2, y}}, {}};
                    std::string removed;
                    for (int t : targets) {
                        step.removals.push_back({t, x});
                        removed += (removed.empty() ? "" : ", ") + cellName(p, t);
                    }
                    const std::string vx = valueName(p, x);
                    const std::string vy = valueName(p, y);
                    step.reason = cellName(p, c1) + " und " + cellName(p, c2) + " haben nur die Kandidaten " +
                                  valuesName(p, pair) + ". In " + unitName(units, link.unit) + " steht die " + vy +
                                  " nur in " + cellName(p, e1) + " oder " + cellName(p, e2) + ", die je eine der beiden sehen: wenn " +
                                  cellName(p, c1) + " nicht " + vx + " ist, ist sie " + vy + " → keine " + vy + " in " +
                                  cellName(p, e1) + " → " + vy + " in " + cellName(p, e2) + " → " + vx + " in " +
                                  cellName(p, c2) + ". Also steht die " + vx + " in einer der beiden; wo beide gesehen werden, fällt sie weg: " +
                                  removed + ".";
                    return step;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> findXChain(const Position& p) {
    return chainStep(p, Technique::XChain, {false, true, false, true},
                     [](int links) { return std::clamp(65 + (links - 3) / 2, 66, 69); });
}

std::optional<Step> findXYChain(const Position& p) {
    return chainStep(p, Technique::XYChain, {true, false, false, true}, [](int links) { return links > 7 ? 69 : 68; });
}

std::optional<Step> findAlternatingChain(const Position& p) {
    return chainStep(p, Technique::AlternatingChain, {true, true, true, true},
                     [](int) { return facts(Technique::AlternatingChain).tenths; });
}

std::optional<Step> findGroupedXChain(const Position& p) {
    return chainStep(p, Technique::GroupedXChain, {false, true, false, true, true},
                     [](int) { return facts(Technique::GroupedXChain).tenths; });
}

std::optional<Step> findGroupedAlternatingChain(const Position& p) {
    return chainStep(p, Technique::GroupedAlternatingChain, {true, true, true, true, true},
                     [](int) { return facts(Technique::GroupedAlternatingChain).tenths; });
}

}  // namespace rastrix::ladder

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
};

// The candidates of a position as nodes (cell * N + value) and their links.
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
    }

    int cellOf(int node) const { return node / n_; }
    int valueOf(int node) const { return node % n_; }
    int node(int cell, int value) const { return cell * n_ + value; }

    template <class F>
    void forStrong(int nodeId, F&& f) const {
        const int c = cellOf(nodeId);
        const int v = valueOf(nodeId);
        const Mask m = at(p_.candidates, c);
        if (rules_.strongInCell && countValues(m) == 2) f(node(c, lowestValue(m & ~bitOf(v))));
        if (!rules_.strongInUnit) return;
        for (int unit : units_.unitsOf(c, p_.diagonal)) {
            const std::array<int, 2>& places = at(pair_, unit * n_ + v);
            if (places[0] < 0) continue;
            f(node(places[0] == c ? places[1] : places[0], v));
        }
    }

    template <class F>
    void forWeak(int nodeId, F&& f) const {
        const int c = cellOf(nodeId);
        const int v = valueOf(nodeId);
        if (rules_.weakInCell)
            for (int w : valuesOf(at(p_.candidates, c) & ~bitOf(v))) f(node(c, w));
        if (rules_.weakOnValue)
            for (int d : units_.peers(c, p_.diagonal))
                if (holds(at(p_.candidates, d), v)) f(node(d, v));
    }

    // Two candidates that cannot both hold.
    bool weak(int a, int b) const {
        if (a == b) return false;
        if (cellOf(a) == cellOf(b)) return true;
        return valueOf(a) == valueOf(b) && units_.sees(cellOf(a), cellOf(b), p_.diagonal);
    }

    // The candidates other than a and b that see both.
    std::vector<CellValue> seeingBoth(int a, int b) const {
        std::vector<CellValue> found;
        const auto consider = [&](int t) {
            if (t != a && t != b && weak(t, b)) found.push_back({cellOf(t), valueOf(t)});
        };
        for (int w : valuesOf(at(p_.candidates, cellOf(a)) & ~bitOf(valueOf(a)))) consider(node(cellOf(a), w));
        for (int d : units_.peers(cellOf(a), p_.diagonal))
            if (holds(at(p_.candidates, d), valueOf(a))) consider(node(d, valueOf(a)));
        return found;
    }

private:
    const Position& p_;
    const KindUnits& units_;
    int n_;
    LinkRules rules_;
    std::vector<std::array<int, 2>> pair_;
};

struct Chain {
    std::vector<int> nodes;  // from the start (assumed false) to the end (then true)
    std::vector<CellValue> removals;
};

// The shortest chain from a start that removes a candidate: breadth first from each start, a
// state being a node and whether the chain makes it true.
std::optional<Chain> shortestChain(const Position& p, const LinkGraph& graph, int maxLinks) {
    const int nodes = p.cellCount() * p.edge();
    std::vector<int> parent(toSize(2 * nodes), -2);
    std::vector<int> depth(toSize(2 * nodes), 0);
    std::vector<int> queue;
    std::optional<Chain> best;
    int budget = limitsOf(p.kind).states;
    for (int start = 0; start < nodes; ++start) {
        if (!holds(at(p.candidates, graph.cellOf(start)), graph.valueOf(start))) continue;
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
                if (!isTrue && links + 1 >= 3 && next != start && !graph.seeingBoth(start, next).empty()) reached = nextState;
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

std::string chainReason(const Position& p, const LinkGraph& graph, const Chain& chain) {
    std::string text = "Wenn ";
    for (int i = 0; i < count(chain.nodes); ++i) {
        const int node = at(chain.nodes, i);
        const CellValue cv{graph.cellOf(node), graph.valueOf(node)};
        if (i > 0) text += " → ";
        text += (i % 2 == 0 ? "keine " : "") + candidateName(p, cv);
    }
    const CellValue first{graph.cellOf(chain.nodes.front()), graph.valueOf(chain.nodes.front())};
    const CellValue last{graph.cellOf(chain.nodes.back()), graph.valueOf(chain.nodes.back())};
    std::string removed;
    for (const CellValue& r : chain.removals) removed += (removed.empty() ? "" : ", ") + candidateName(p, r);
    return text + ". Also steht " + candidateName(p, first) + " oder " + candidateName(p, last) +
           "; was beide sieht, fällt weg: " + removed + ".";
}

std::optional<Step> chainStep(const Position& p, Technique technique, LinkRules rules, int (*tenthsOf)(int links)) {
    const LinkGraph graph(p, rules);
    const std::optional<Chain> chain = shortestChain(p, graph, limitsOf(p.kind).links);
    if (!chain) return std::nullopt;
    Step step{technique, tenthsOf(count(chain->nodes) - 1), {}, chain->removals, {}, {}, {}, chainReason(p, graph, *chain)};
    for (int node : chain->nodes) {
        step.proof.push_back({graph.cellOf(node), graph.valueOf(node)});
        if (std::find(step.cells.begin(), step.cells.end(), graph.cellOf(node)) == step.cells.end())
            step.cells.push_back(graph.cellOf(node));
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

}  // namespace rastrix::ladder

#include "solver/logic/logical_hint.hpp"

namespace rastrix::logic {

namespace {

class FirstPlacement final : public PlacementObserver {
public:
    void placed(int x, int y, int v) override {
        if (!found) found = LogicalPlacement{x, y, v, stage, pass};
    }

    LoopStage stage = LoopStage::Singles;
    LoopPass pass = LoopPass::Block;
    std::optional<LogicalPlacement> found;
};

}  // namespace

std::optional<LogicalPlacement> firstLoopPlacement(const Board& position) {
    Board b = position;
    FirstPlacement first;
    b.placementObserver = &first;
    // Once a pass has placed a value the iteration ends after that pass, so the passes left
    // are skipped: their work cannot change which placement came first.
    loopIteration(b, [&](LoopStage stage, LoopPass pass) {
        if (first.found) return;
        first.stage = stage;
        first.pass = pass;
        runLoopPass(b, pass);
    });
    return first.found;
}

}  // namespace rastrix::logic

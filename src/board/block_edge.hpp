#pragma once
// Runs code with the board's block edge as a compile-time constant, so that its loops over
// blocks, rows and columns have a fixed length and its index arithmetic folds away. Callgrind,
// serg_benchmark's first 500 as a list with the search: the block pass so, 392.6 M -> 375.2 M
// instructions; the row and column pass and the pair pass so as well, 369.3 M -> 367.2 M; a
// placement's removals so, 358.8 M -> 355.1 M; the solving loop's candidate sum so,
// 355.1 M -> 351.7 M.

namespace rastrix {

// pass.template operator()<bw>() for bw = blockEdge (3, 4 or 5).
template <class Pass>
void withBlockEdge(int blockEdge, Pass&& pass) {
    switch (blockEdge) {
        case 3: pass.template operator()<3>(); break;
        case 4: pass.template operator()<4>(); break;
        default: pass.template operator()<5>(); break;
    }
}

}  // namespace rastrix

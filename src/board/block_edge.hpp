#pragma once
// Runs code with the board's block edge as a compile-time constant, so that its loops over
// blocks, rows and columns have a fixed length and its index arithmetic folds away (see
// bench/README.md, "Block edge at compile time").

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

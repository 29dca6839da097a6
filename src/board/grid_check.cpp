#include "board/grid_check.hpp"

namespace rastrix {

bool diagonalsDistinct(const Board& b) {
    Mask main = 0;
    Mask anti = 0;
    for (int a = 0; a <= b.LV; ++a) {
        const int v1 = b.Arr[a][a].Value;
        const int v2 = b.Arr[a][b.LV - a].Value;
        if (v1 >= 0) {
            if (holds(main, v1)) return false;
            main |= bitOf(v1);
        }
        if (v2 >= 0) {
            if (holds(anti, v2)) return false;
            anti |= bitOf(v2);
        }
    }
    return true;
}

}  // namespace rastrix

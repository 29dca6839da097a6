#pragma once
// The window's tuned values, one row each, with what chose it.

namespace rastrix::ui::tuning {

// The stack of a thread that runs work in the background: large enough for the deepest search
// (one level per empty cell of a 25 x 25 board, each holding a board snapshot); by hand.
inline constexpr unsigned kWorkerStackBytes = 64u * 1024u * 1024u;
// How often the progress bar is brought up to date while work runs: by hand, often enough to
// look smooth, rarely enough to cost nothing beside the work.
inline constexpr int kProgressIntervalMs = 100;
// How often the board window's clock looks at the time while it runs: by hand, four times a
// second, so that the seconds shown never lag by more than a quarter.
inline constexpr int kClockTickMs = 250;

}  // namespace rastrix::ui::tuning

#pragma once
// Runs one piece of work off the user-interface thread.

#include <functional>

class QObject;
class QThread;

namespace rastrix::ui {

// Starts `work` on a new thread and calls `done` on context's thread once it has ended. The
// thread has a stack large enough for the deepest search (one level per empty cell of a
// 25 x 25 board, each holding a board snapshot). The returned thread deletes itself after
// `done`; wait() on it before anything `work` uses goes away.
QThread* startInBackground(QObject* context, std::function<void()> work, std::function<void()> done);

}  // namespace rastrix::ui

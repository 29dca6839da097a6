#pragma once
// One piece of work run off the user-interface thread: the window's searches, solving runs, file
// reading and puzzle creation all run through it.

#include <QObject>
#include <QThread>

#include <functional>

namespace rastrix::ui {

// Runs `work` on a thread of its own, whose stack is large enough for the deepest search (one
// level per empty cell of a 25 x 25 board, each holding a board snapshot), and emits finished()
// on the task's own thread once the work has ended and its thread is gone: what the work left
// for its owner may be read from then on. Work that is to stop early is told so by its owner (a
// cancel flag the work reads); the task itself only waits. Destroying the task waits for the
// work to end; a finished() still on its way then never arrives.
class BackgroundTask : public QObject {
    Q_OBJECT

public:
    explicit BackgroundTask(std::function<void()> work, QThread::Priority priority = QThread::InheritPriority,
                            QObject* parent = nullptr);
    ~BackgroundTask() override;

    void start();
    // Blocks until the work has ended (at once when it has, or never started).
    void wait();

signals:
    void finished();

private:
    QThread* thread_;
    QThread::Priority priority_;
};

}  // namespace rastrix::ui

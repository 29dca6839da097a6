/*
 * Runs work on a new thread and, once it finishes, joins it and calls done through a connection
 * bound to context.
 */
#include "ui/background_run.hpp"

#include <QObject>
#include <QThread>

#include "ui/tuning.hpp"

namespace rastrix::ui {

QThread* startInBackground(QObject* context, std::function<void()> work, std::function<void()> done) {
    QThread* thread = QThread::create(std::move(work));
    thread->setStackSize(tuning::kWorkerStackBytes);
    QObject::connect(thread, &QThread::finished, context, [thread, done = std::move(done)] {
        // finished() is emitted shortly before the thread has really ended; waiting closes that
        // gap before done runs.
        thread->wait();
        thread->deleteLater();
        done();
    });
    thread->start();
    return thread;
}

}  // namespace rastrix::ui

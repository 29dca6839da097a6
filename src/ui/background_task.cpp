/*
 * Owns one thread for its whole life and passes its end on as the task's own signal, after joining
 * it.
 */
#include "ui/background_task.hpp"

#include "ui/tuning.hpp"

namespace rastrix::ui {

BackgroundTask::BackgroundTask(std::function<void()> work, QThread::Priority priority, QObject* parent)
    : QObject(parent), thread_(QThread::create(std::move(work))), priority_(priority) {
    thread_->setStackSize(tuning::kWorkerStackBytes);
    connect(thread_, &QThread::finished, this, [this] {
        thread_->wait();
        emit finished();
    });
}

BackgroundTask::~BackgroundTask() {
    // Destroying a QThread that still runs aborts the program, so the wait must come first.
    thread_->wait();
    delete thread_;
}

void BackgroundTask::start() { thread_->start(priority_); }

void BackgroundTask::wait() { thread_->wait(); }

}  // namespace rastrix::ui

/*
 * Runs generateGraded on a BackgroundTask and passes its attempts and result on as signals. Each
 * run has its own Shared, kept alive by the lambdas, so a late end of an earlier run is told apart
 * by its pointer.
 */
#include "ui/play/new_game_run.hpp"

#include <QMetaObject>

#include "ui/background_task.hpp"

namespace rastrix::ui {

NewGameRun::NewGameRun(QObject* parent) : QObject(parent) {}

NewGameRun::~NewGameRun() {
    cancel();
    task_.reset();  // waits for the run; its end no longer arrives
}

void NewGameRun::start(const GradedRequest& request) {
    cancel();
    task_.reset();
    auto shared = std::make_shared<Shared>();
    shared_ = shared;
    task_ = std::make_unique<BackgroundTask>([this, shared, request] {
        shared->result = generateGraded(request, &shared->cancel, [this, shared](int attempts) {
            if (shared->cancel) return;
            // Queued, so that the signal is emitted in this object's thread.
            QMetaObject::invokeMethod(this, [this, attempts] { emit attempted(attempts); }, Qt::QueuedConnection);
        });
    });
    connect(task_.get(), &BackgroundTask::finished, this, [this, shared] {
        if (shared != shared_) return;
        // Released before the signal, so that running() is already false for its receivers;
        // deleteLater(), because the task is the sender being handled.
        task_.release()->deleteLater();
        emit finished(shared->result);
    });
    task_->start();
}

void NewGameRun::cancel() {
    if (shared_) shared_->cancel = true;
}

}  // namespace rastrix::ui

#include "ui/play/new_game_run.hpp"

#include <QMetaObject>
#include <QThread>

#include "ui/background_run.hpp"

namespace rastrix::ui {

NewGameRun::NewGameRun(QObject* parent) : QObject(parent) {}

NewGameRun::~NewGameRun() {
    if (thread_ == nullptr) return;
    shared_->cancel = true;
    thread_->wait();
    // Its end, queued to this object, no longer arrives to delete it.
    delete thread_;
}

void NewGameRun::start(const GradedRequest& request) {
    if (thread_ != nullptr) {
        shared_->cancel = true;
        thread_->wait();
        thread_ = nullptr;
    }
    auto shared = std::make_shared<Shared>();
    shared_ = shared;
    thread_ = startInBackground(
        this,
        [this, shared, request] {
            shared->result = generateGraded(request, &shared->cancel, [this, shared](int attempts) {
                if (shared->cancel) return;
                QMetaObject::invokeMethod(this, [this, attempts] { emit attempted(attempts); }, Qt::QueuedConnection);
            });
        },
        [this, shared] {
            if (shared != shared_) return;
            thread_ = nullptr;
            emit finished(shared->result);
        });
}

void NewGameRun::cancel() {
    if (shared_) shared_->cancel = true;
}

}  // namespace rastrix::ui

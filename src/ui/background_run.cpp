#include "ui/background_run.hpp"

#include <QObject>
#include <QThread>

namespace rastrix::ui {

namespace {
constexpr unsigned kWorkerStackBytes = 64u * 1024u * 1024u;
}

QThread* startInBackground(QObject* context, std::function<void()> work, std::function<void()> done) {
    QThread* thread = QThread::create(std::move(work));
    thread->setStackSize(kWorkerStackBytes);
    QObject::connect(thread, &QThread::finished, context, [thread, done = std::move(done)] {
        thread->wait();
        thread->deleteLater();
        done();
    });
    thread->start();
    return thread;
}

}  // namespace rastrix::ui

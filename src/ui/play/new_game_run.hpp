#pragma once
// Looks for a new puzzle of a chosen grade in the background (generateGraded, as
// `rastrix-cli generate --level` does) and hands back what it found by a signal.

#include <QObject>
#include <atomic>
#include <memory>
#include <optional>

#include "generator/graded_generator.hpp"


namespace rastrix::ui {

class BackgroundTask;

class NewGameRun : public QObject {
    Q_OBJECT
public:
    explicit NewGameRun(QObject* parent = nullptr);
    // Cancels a run still going and waits for it.
    ~NewGameRun() override;

    // Starts a search; a run still going is cancelled first.
    void start(const GradedRequest& request);
    void cancel();
    bool running() const { return task_ != nullptr; }

signals:
    void attempted(int attempts);
    // The puzzle, or none when the time limit passed or the run was cancelled.
    void finished(const rastrix::GradedResult& result);

private:
    struct Shared {
        std::atomic<bool> cancel{false};
        GradedResult result;
    };
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<BackgroundTask> task_;
};

}  // namespace rastrix::ui

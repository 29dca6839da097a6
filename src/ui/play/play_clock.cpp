/*
 * Sums the time of ended spans and adds the running one when asked.
 */
#include "ui/play/play_clock.hpp"

#include <QElapsedTimer>
#include <QString>
#include <utility>

namespace rastrix::ui {

qint64 PlayClock::monotonicMs() {
    static const QElapsedTimer since = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return since.elapsed();
}

PlayClock::PlayClock(TimeSource source) : source_(std::move(source)) {}

void PlayClock::setRunning(bool running) {
    // A second setRunning(true) must not move the start of the span, or the time since would be
    // lost.
    if (running == this->running()) return;
    if (running) {
        runningSince_ = source_();
    } else {
        summedMs_ += source_() - *runningSince_;
        runningSince_.reset();
    }
}

qint64 PlayClock::playedMs() const { return summedMs_ + (runningSince_ ? source_() - *runningSince_ : 0); }

void PlayClock::restartAt(qint64 playedMs) {
    summedMs_ = playedMs;
    // A running span begins anew here, so its time so far is not added to playedMs.
    if (runningSince_) runningSince_ = source_();
}

QString playedTimeText(qint64 playedMs) {
    // Part seconds are dropped: 59999 ms gives "0:59".
    const qint64 seconds = playedMs / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace rastrix::ui

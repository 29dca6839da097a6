#pragma once
// The board window's clock: the time played, summed over the spans it ran. It reads a monotonic
// clock, so changes of the wall clock do not move it; another source can be given (tests step
// one by hand).

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace rastrix::ui {

class PlayClock {
public:
    // Milliseconds on a clock that never goes back.
    using TimeSource = std::function<qint64()>;
    static qint64 monotonicMs();

    explicit PlayClock(TimeSource source = monotonicMs);

    void setRunning(bool running);
    bool running() const { return runningSince_.has_value(); }
    qint64 playedMs() const;
    // The time played set to playedMs (a new game: 0); running or not as before.
    void restartAt(qint64 playedMs);

private:
    TimeSource source_;
    qint64 summedMs_ = 0;                  // the spans that have ended
    std::optional<qint64> runningSince_;   // the source's time when the running span began
};

// "2:05" for 125 s, "75:03" past the hour.
QString playedTimeText(qint64 playedMs);

}  // namespace rastrix::ui

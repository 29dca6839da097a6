// BackgroundTask, the window's one way to run work off its thread: the work runs on a thread of
// its own with a stack deep enough for the search, finished() comes on the owner's thread once the
// work has ended, and a task destroyed while it runs waits for its work and says nothing after.

#include <QtTest>

#include <atomic>
#include <cstring>
#include <memory>

#include "ui/background_task.hpp"
#include "ui_tests.hpp"

namespace rastrix::test {

class BackgroundTaskTest : public QObject {
    Q_OBJECT

private slots:
    void finishedComesOnTheOwnersThreadAfterTheWork() {
        QThread* workThread = nullptr;
        bool workDone = false;
        ui::BackgroundTask task([&] {
            workThread = QThread::currentThread();
            workDone = true;
        });
        int finished = 0;
        bool doneWhenFinished = false;
        QThread* finishedThread = nullptr;
        connect(&task, &ui::BackgroundTask::finished, this, [&] {
            ++finished;
            doneWhenFinished = workDone;
            finishedThread = QThread::currentThread();
        });
        task.start();
        QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 10000);
        QVERIFY(doneWhenFinished);
        QVERIFY(workThread != nullptr && workThread != QThread::currentThread());
        QCOMPARE(finishedThread, QThread::currentThread());
        QTest::qWait(50);
        QCOMPARE(finished, 1);  // once
    }

    // 24 MiB of locals: more than a thread's usual stack of 8 MiB holds.
    void theWorkHasADeepStack() {
        std::atomic<bool> done{false};
        ui::BackgroundTask task([&] {
            char deep[24 << 20];
            std::memset(deep, 1, sizeof deep);
            done = deep[sizeof deep - 1] == 1 && deep[0] == 1;
        });
        task.start();
        task.wait();
        QVERIFY(done);
    }

    void destroyingARunningTaskWaitsAndSilencesIt() {
        std::atomic<bool> release{false};
        std::atomic<bool> ended{false};
        int finished = 0;
        {
            auto task = std::make_unique<ui::BackgroundTask>([&] {
                while (!release) QThread::msleep(1);
                ended = true;
            });
            connect(task.get(), &ui::BackgroundTask::finished, this, [&] { ++finished; });
            task->start();
            QTest::qWait(20);
            QVERIFY(!ended);
            release = true;
            task.reset();
            QVERIFY(ended);  // the destructor waited for the work
        }
        QTest::qWait(50);
        QCOMPARE(finished, 0);
    }
};

RASTRIX_UI_TEST(BackgroundTaskTest)

}  // namespace rastrix::test

#include "background_task_test.moc"

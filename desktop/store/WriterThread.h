#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace hexstars {

// The thread that writes a store's waiting changes, so no frame waits on a lock or a disk. The
// store hands it one step: take what is waiting, write it, and say how that went. The thread runs
// the step whenever it is woken; after a failure it tries again about once a second, after a
// busy lock at once; when stopped it takes one last step, waiting out a busy lock up to a limit.
class WriterThread {
public:
    enum class Step {
        Idle,     // nothing was waiting
        Written,  // everything taken was written
        Busy,     // another process held the lock for longer than the step waits
        Failed,   // it could not be written (the store keeps it and reports the cause)
    };

    // A failed write is tried again after this.
    static constexpr auto kRetryAfterFailure = std::chrono::seconds(1);
    // At exit, how long a step may keep finding the lock held by another process.
    static constexpr auto kExitWaitForLock = std::chrono::seconds(10);

    // Starts the thread; `step` runs on it only.
    explicit WriterThread(std::function<Step()> step);
    ~WriterThread();
    WriterThread(const WriterThread&) = delete;
    WriterThread& operator=(const WriterThread&) = delete;

    // Something was handed over: the thread takes a step soon.
    void wake();
    // Takes the last steps (see above) and ends the thread; later wakes do nothing.
    void stop();

private:
    void run();

    std::function<Step()> step_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = true;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point giveUpAt_;
    std::thread thread_;
};

}  // namespace hexstars

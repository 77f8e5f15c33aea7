/*
 * One loop runs the step with mutex_ released, and the step's result decides whether it sleeps,
 * repeats at once or pauses first. wake() and stop() set flags under mutex_ and notify; stop()
 * then joins the thread.
 */
#include "desktop/store/WriterThread.h"

#include <utility>

namespace hexstars {

// thread_ is declared last, so the members run() uses are initialized before it starts.
WriterThread::WriterThread(std::function<Step()> step) : step_(std::move(step)), thread_([this] { run(); }) {}

WriterThread::~WriterThread() { stop(); }

void WriterThread::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_one();
}

void WriterThread::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        woken_ = true;
        giveUpAt_ = std::chrono::steady_clock::now() + kExitWaitForLock;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void WriterThread::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return woken_; });
        // Cleared before the step, so a wake arriving while it runs leads to another step.
        woken_ = false;
        lock.unlock();
        const Step step = step_();
        lock.lock();
        switch (step) {
            case Step::Idle:
                if (stopping_) return;
                break;
            case Step::Written:
                woken_ = true;  // more may have arrived meanwhile
                break;
            case Step::Busy:
                // The step has waited a little for the lock already; keep trying.
                if (stopping_ && std::chrono::steady_clock::now() >= giveUpAt_) return;
                woken_ = true;
                break;
            case Step::Failed:
                if (stopping_) return;
                // A wake() does not shorten this pause; stop() does, and one more step then
                // follows.
                wake_.wait_for(lock, kRetryAfterFailure, [&] { return stopping_; });
                woken_ = true;
                break;
        }
    }
}

}  // namespace hexstars

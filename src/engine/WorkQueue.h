#pragma once
// The main-thread work queue. Any code (any thread) may enqueue a job; once
// per frame the main thread runs every queued job in order. A job queued by
// a running job runs in the same pass. A job that throws ends the pass: the
// error is logged and the jobs behind it run on the next frame.
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class WorkQueue {
public:
    using Job = std::function<void()>;

    // The game's queue: created on first use, kept for the whole run.
    static WorkQueue& Main();

    void Enqueue(Job job);
    // Runs the pass; returns how many jobs ran (the one that threw included).
    size_t RunPending();
    size_t Pending() const;
    void Clear();

private:
    mutable std::recursive_mutex mutex_;
    std::deque<Job> jobs_;
};

}  // namespace engine

/*
 * Holds jobs in a locked queue and runs them oldest first, taking one at a time until the queue is
 * empty or a job throws.
 */
#include "engine/WorkQueue.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

WorkQueue& WorkQueue::Main() {
    static WorkQueue queue;
    return queue;
}

void WorkQueue::Enqueue(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

size_t WorkQueue::RunPending() {
    size_t ran = 0;
    for (;;) {
        Job job;
        {
            // The lock covers just the removal, so other threads can enqueue while the job runs.
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        ++ran;
        try {
            if (job) job();
        } catch (const std::exception& e) {
            Log::Error(std::string("Work queue job failed: ") + e.what());
            // The failed job has already left the queue, so it is not tried again.
            break;
        } catch (...) {
            Log::Error("Work queue job failed: unknown error");
            break;
        }
    }
    return ran;
}

size_t WorkQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void WorkQueue::Clear() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

}  // namespace engine

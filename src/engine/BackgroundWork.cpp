/*
 * Runs queued jobs one at a time on a single worker thread and reports each through a shared flag.
 * Run adds a job, Work takes it out and runs it unlocked, and RunBeside polls the flag from a
 * routine.
 */
#include "engine/BackgroundWork.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

BackgroundWork& BackgroundWork::Shared() {
    static BackgroundWork work;
    return work;
}

BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // A job already running has left the queue, so the join below waits for it; the flags of
        // dropped jobs stay false.
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<const std::atomic<bool>> BackgroundWork::Run(Job job) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard lock(mutex_);
        // The job will not run, but its flag is set so that nobody waits for it forever.
        if (stopping_) {
            done->store(true);
            return done;
        }
        jobs_.emplace_back(std::move(job), done);
        if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
    return done;
}

void BackgroundWork::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        auto [job, done] = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the job runs, so that Run never waits for a long job.
        lock.unlock();
        try {
            if (job) job();
        } catch (const std::exception& e) {
            Log::Error(std::string("Background job failed: ") + e.what());
        } catch (...) {
            Log::Error("Background job failed: unknown error");
        }
        job = nullptr;  // what it holds goes before it counts as done
        // Pairs with the acquire load in RunBeside: whoever sees true also sees what the job
        // wrote.
        done->store(true, std::memory_order_release);
        lock.lock();
    }
}

Routine RunBeside(BackgroundWork::Job job) {
    const auto done = BackgroundWork::Shared().Run(std::move(job));
    // (The frame keeps the flag; the predicate only refers to it.)
    co_await WaitUntil([&] { return done->load(std::memory_order_acquire); });
}

}  // namespace engine

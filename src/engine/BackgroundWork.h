#pragma once
// Work done beside the frame: a job runs on the engine's worker thread while
// the frames go on, and a routine waits for it without holding up a frame.
//
//   auto result = std::make_shared<Result>();
//   engine::Routine job = engine::RunBeside([input, result] { result->value = Heavy(*input); });
//   co_await std::move(job);
//   Use(result->value);  // back on the main thread, on a later frame
//
// (Made before the co_await, not inside it: GCC 12 mishandles a lambda with
// captures that is a temporary of a co_await expression.)
//
// Jobs run one after another, in the order they were queued. A job must not
// touch engine objects, the save or anything else the frame uses: it gets its
// input by value (or shared) and leaves its result in state it shares with
// the waiting routine, so that a routine that dies while its job runs leaves
// nothing dangling. A job that throws is logged and counts as done.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Routine.h"

namespace engine {

class BackgroundWork {
public:
    using Job = std::function<void()>;

    // The game's worker: its thread starts with the first job and is joined
    // at exit (jobs still queued then are dropped).
    static BackgroundWork& Shared();

    BackgroundWork() = default;
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Queues `job`; the flag turns true once it has run.
    std::shared_ptr<const std::atomic<bool>> Run(Job job);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<Job, std::shared_ptr<std::atomic<bool>>>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

// Runs `job` on the shared worker; the routine ends on the first frame after
// the job has run.
Routine RunBeside(BackgroundWork::Job job);

}  // namespace engine

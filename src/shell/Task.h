#pragma once
// Runs an action on a background thread after a delay, and keeps the list of
// running tasks.
//
// A thread cannot be stopped safely from outside in C++, so Kill is
// cooperative: it asks the task to stop and returns at once. A task killed
// during its delay never runs its action; an action that is already running
// finishes unless it watches the stop token it can be given.
// Actions run on their background thread and must not touch engine objects.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace quorvel::shell {

class Task : public std::enable_shared_from_this<Task> {
public:
    using Expression = std::function<void()>;
    using StoppableExpression = std::function<void(std::stop_token)>;

    static std::shared_ptr<Task> Run(Expression expression, int delayOrSleep);
    static std::shared_ptr<Task> Run(StoppableExpression expression, int delayOrSleep);

    void Kill();
    // Blocks until the task's thread has ended (returns at once if it never
    // started or has ended).
    void Wait();
    static void KillAll();

    // Replaces the work the (not yet started) thread will do.
    void SetExpression(StoppableExpression expression);
    void SetExpression(Expression expression);

    bool Finished() const;
    bool StopRequested() const { return stop_.stop_requested(); }

    // The registered tasks (a copy taken under the lock).
    static std::vector<std::shared_ptr<Task>> Tasks();

private:
    Task() = default;
    void Start(int delayMs);
    static void Unregister(const Task* task);

    StoppableExpression expression_;
    std::stop_source stop_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    bool finished_ = false;
    bool started_ = false;
    std::condition_variable finishedCv_;

    static inline std::mutex taskMutex_;
    static inline std::vector<std::shared_ptr<Task>> tasks_;
};

}  // namespace quorvel::shell

/*
 * Runs each action on its own detached thread after an optional delay. Run stores the action,
 * registers the task and starts the thread; the thread waits, runs the action unless a stop was
 * requested, then unregisters and marks itself finished. The shared list has its own lock, apart
 * from the one in each task.
 */
#include "shell/Task.h"

#include <algorithm>

namespace quorvel::shell {

std::shared_ptr<Task> Task::Run(Expression expression, int delayOrSleep) {
    return Run(StoppableExpression([e = std::move(expression)](const std::stop_token&) {
                   if (e) e();
               }),
               delayOrSleep);
}

std::shared_ptr<Task> Task::Run(StoppableExpression expression, int delayOrSleep) {
    std::shared_ptr<Task> task(new Task());
    task->SetExpression(std::move(expression));
    {
        std::lock_guard lock(taskMutex_);
        // Registered before the start; otherwise a quick task could unregister first and then stay
        // in the list.
        tasks_.push_back(task);
    }
    task->Start(delayOrSleep);
    return task;
}

void Task::SetExpression(StoppableExpression expression) {
    std::lock_guard lock(mutex_);
    // Ignored once started, which lets the thread read expression_ without the lock.
    if (!started_) expression_ = std::move(expression);
}

void Task::SetExpression(Expression expression) {
    SetExpression(StoppableExpression([e = std::move(expression)](const std::stop_token&) {
        if (e) e();
    }));
}

void Task::Start(int delayMs) {
    {
        std::lock_guard lock(mutex_);
        started_ = true;
    }
    // The thread keeps the task alive until it ends; it is never joined, so
    // Kill does not wait for it (a background thread).
    std::thread([self = shared_from_this(), delayMs] {
        std::stop_token token = self->stop_.get_token();
        if (delayMs > 0) {
            std::unique_lock lock(self->mutex_);
            // The predicate is constantly false, so only the timeout or a stop request ends the
            // wait.
            self->wake_.wait_for(lock, token, std::chrono::milliseconds(delayMs), [] { return false; });
        }
        if (!token.stop_requested() && self->expression_) self->expression_(token);
        // Done before finished_ is set, so a task is off the list by the time Wait returns.
        Unregister(self.get());
        {
            std::lock_guard lock(self->mutex_);
            self->finished_ = true;
        }
        self->finishedCv_.notify_all();
    }).detach();
}

void Task::Kill() {
    stop_.request_stop();
    Unregister(this);
}

void Task::Wait() {
    std::unique_lock lock(mutex_);
    if (!started_) return;
    finishedCv_.wait(lock, [this] { return finished_; });
}

void Task::KillAll() {
    // Works on a copy, because Kill takes the list lock and erases from the list; the newest task
    // is stopped first.
    std::vector<std::shared_ptr<Task>> all = Tasks();
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->Kill();
}

bool Task::Finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

std::vector<std::shared_ptr<Task>> Task::Tasks() {
    std::lock_guard lock(taskMutex_);
    return tasks_;
}

void Task::Unregister(const Task* task) {
    std::lock_guard lock(taskMutex_);
    std::erase_if(tasks_, [task](const std::shared_ptr<Task>& t) { return t.get() == task; });
}

}  // namespace quorvel::shell

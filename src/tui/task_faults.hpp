// What the dashboard's background tasks throw, kept for the dashboard's own thread: a task
// runs on the runtime's workers, where an exception would end the process on the spot, the
// terminal not given back. The loop throws it on, so the run ends as a fault on the main
// thread does (the terminal restored, the internal-fault report, exit 101).
#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <utility>

namespace quarn::tui {

class TaskFaults {
  public:
    // Keeps the first exception; later ones are dropped.
    void keep(std::exception_ptr thrown) noexcept {
        std::lock_guard lock(mutex_);
        if (!first_) first_ = std::move(thrown);
    }

    // Throws the kept exception, if any.
    void rethrow_first() {
        std::exception_ptr thrown;
        {
            std::lock_guard lock(mutex_);
            thrown = first_;
        }
        if (thrown) std::rethrow_exception(thrown);
    }

  private:
    std::mutex mutex_;
    std::exception_ptr first_;
};

// `task` as a handler for the workers: what it throws goes to `faults`.
template <class Task>
auto guarded(std::shared_ptr<TaskFaults> faults, Task task) {
    return [faults = std::move(faults), task = std::move(task)]() mutable noexcept {
        try {
            task();
        } catch (...) {
            faults->keep(std::current_exception());
        }
    };
}

}  // namespace quarn::tui

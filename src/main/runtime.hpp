// Runtime: the process's one asynchronous runtime — a pool of worker threads with Asio's
// I/O and timer services, on which the main task spawns its background tasks. main owns it
// from start to exit; nothing else creates one.
#pragma once

#include <asio/thread_pool.hpp>

#include <mutex>
#include <optional>

namespace quarn {

class Runtime {
  public:
    Runtime() = default;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // For asio::post / co_spawn / timers of spawned tasks. The workers start with the first
    // call: most commands spawn nothing and should not pay for starting a thread per core.
    // Throws std::system_error when the operating system refuses the threads.
    asio::thread_pool::executor_type executor() {
        std::call_once(started_, [this] { pool_.emplace(); });
        return pool_->get_executor();
    }

    // Drops work that has not started and joins the workers. A task that is running must
    // watch its own cancellation (the exit does not wait on a request that hangs: its owner
    // cancels it before the main task returns).
    void shutdown() {
        if (!pool_) return;
        pool_->stop();
        pool_->join();
    }

  private:
    std::once_flag started_;
    std::optional<asio::thread_pool> pool_;
};

}  // namespace quarn

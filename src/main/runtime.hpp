// Runtime: the process's one asynchronous runtime — a pool of worker threads with Asio's
// I/O and timer services, on which the main task spawns its background tasks. main owns it
// from start to exit; nothing else creates one.
#pragma once

#include <asio/thread_pool.hpp>

namespace quarn {

class Runtime {
public:
    // Throws std::system_error when the operating system refuses the threads.
    Runtime() = default;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // For asio::post / co_spawn / timers of spawned tasks.
    asio::thread_pool::executor_type executor() { return pool_.get_executor(); }

    // Drops work that has not started and joins the workers. A task that is running must
    // watch its own cancellation (the exit does not wait on a request that hangs: its owner
    // cancels it before the main task returns).
    void shutdown() {
        pool_.stop();
        pool_.join();
    }

private:
    asio::thread_pool pool_;
};

}  // namespace quarn

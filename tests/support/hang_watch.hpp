// A scope that must not hang: when it is not left within the time given, the test program ends
// with a message naming what hung, so a deadlock fails the one case at once instead of running
// into the test runner's timeout.
#pragma once

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace quarn::testing {

class HangWatch {
  public:
    HangWatch(std::string what, std::chrono::seconds limit)
        : what_("hung: " + std::move(what) + "\n"), watcher_([this, limit] {
              std::unique_lock lock(mutex_);
              if (cv_.wait_for(lock, limit, [this] { return left_; })) return;
              (void)!::write(STDERR_FILENO, what_.data(), what_.size());
              std::_Exit(3);
          }) {}
    ~HangWatch() {
        {
            std::lock_guard lock(mutex_);
            left_ = true;
        }
        cv_.notify_one();
        watcher_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

  private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool left_ = false;
    std::thread watcher_;
};

}  // namespace quarn::testing

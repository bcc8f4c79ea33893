// The seam of the output streams for tests: replacement sinks for standard output and standard
// error and a fixed answer to the terminal test, in place of the real streams (streams.hpp).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "output/streams.hpp"

namespace quarn {

// Replacement streams and terminal answer, installed for the lifetime of a ScopedOutputHooks.
// A sink returns false when its write failed.
struct OutputHooks {
    std::function<bool(std::string_view)> out;
    std::function<bool(std::string_view)> err;
    std::optional<bool> stdout_terminal;
};

// Installs hooks until destroyed (then the previous ones come back). For tests; not thread-safe.
class ScopedOutputHooks {
  public:
    explicit ScopedOutputHooks(OutputHooks hooks);
    ~ScopedOutputHooks();
    ScopedOutputHooks(const ScopedOutputHooks&) = delete;
    ScopedOutputHooks& operator=(const ScopedOutputHooks&) = delete;

  private:
    OutputHooks previous_;
};

}  // namespace quarn

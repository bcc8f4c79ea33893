// Captures what the output layer writes to standard output and standard error, and answers
// its terminal test, for the lifetime of the object.
#pragma once

#include <string>

#include "output/output_hooks.hpp"
#include "output/streams.hpp"

namespace quarn::testing {

struct CaptureOptions {
    bool stdout_terminal = false;
    bool fail_stdout = false;  // every write to standard output fails, as on a closed pipe
};

class OutputCapture {
  public:
    explicit OutputCapture(CaptureOptions options = {});

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

  private:
    std::string out_;
    std::string err_;
    ScopedOutputHooks hooks_;
};

}  // namespace quarn::testing

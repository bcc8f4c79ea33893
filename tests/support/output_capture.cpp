/*
 * Installs output hooks that append every write to out_ or err_. With fail_stdout, writes to
 * standard output report failure and store nothing, while standard error always succeeds.
 */
#include "support/output_capture.hpp"

namespace quarn::testing {

OutputCapture::OutputCapture(CaptureOptions options)
    : hooks_(OutputHooks{
          .out =
              [this, fail = options.fail_stdout](std::string_view text) {
                  if (fail) return false;
                  out_ += text;
                  return true;
              },
          .err =
              [this](std::string_view text) {
                  err_ += text;
                  return true;
              },
          .stdout_terminal = options.stdout_terminal,
      }) {}

}  // namespace quarn::testing

// ExitRequest: a routine has already written its messages and asks the main task to end
// the process with this code. Returned as a value so such routines stay testable in-process.
#pragma once

namespace quarn {

struct ExitRequest {
    int code;
};

}  // namespace quarn

// Allocations that fail on purpose: while a FailingAllocation is alive, the n-th call of the
// global operator new from then on (on any thread) throws std::bad_alloc, as an allocation
// does when memory runs out. Lets a test sweep a failure over every allocation of a call.
// Also counts what glibc would allocate for beyond anyone's reach: the destructors of
// thread_local objects, which it ends the process for when there is no memory to note them.
#pragma once

#include <cstddef>

namespace quarn::testing {

class FailingAllocation {
  public:
    // The allocation numbered `n` (0: the very next one) fails; the others succeed.
    explicit FailingAllocation(std::size_t n);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the chosen allocation came, and so failed.
    bool failed() const;
};

// How many destructors of thread_local objects this thread has had registered so far.
int thread_exit_registrations();

}  // namespace quarn::testing

// Allocations that fail on purpose: while a FailingAllocation is alive, the n-th call of the
// global operator new from then on (on any thread) throws std::bad_alloc, as an allocation
// does when memory runs out. Lets a test sweep a failure over every allocation of a call.
// Also counts what glibc would allocate for beyond anyone's reach: the destructors of
// thread_local objects, which it ends the process for when there is no memory to note them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <new>

#include "support/hang_watch.hpp"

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

// Sweeps one failed allocation over a whole call: `call()` runs with allocation 0 failing, then
// 1, and so on, until a run makes fewer allocations than the one chosen (every one was tried).
// A run either returns, and then `check()` looks at what it left (with allocations working
// again), or ends with std::bad_alloc. A run that hangs ends the test program. Expects at least
// one run to end with std::bad_alloc, as a call that allocates must.
template <class Call, class Check>
void sweep_failing_allocation(const Call& call, const Check& check) {
    std::size_t threw = 0;
    for (std::size_t n = 0;; ++n) {
        SCOPED_TRACE(::testing::Message() << "allocation " << n);
        ASSERT_LT(n, 100'000u) << "the call never stopped allocating";
        HangWatch watch("a failed allocation", std::chrono::seconds(30));
        bool thrown = false;
        bool failed = false;
        {
            FailingAllocation failing(n);
            try {
                call();
            } catch (const std::bad_alloc&) {
                thrown = true;
            }
            failed = failing.failed();
        }
        if (!thrown) check();
        if (!failed) break;
        threw += thrown ? 1 : 0;
    }
    EXPECT_GT(threw, 0u);
}

// How many destructors of thread_local objects this thread has had registered so far.
int thread_exit_registrations();

}  // namespace quarn::testing

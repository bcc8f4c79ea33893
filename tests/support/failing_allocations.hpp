// Allocations that fail on purpose: while a FailingAllocation is alive, the n-th call of the
// global operator new from then on (on any thread) throws std::bad_alloc, as an allocation
// does when memory runs out. Lets a test sweep a failure over every allocation of a call.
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

}  // namespace quarn::testing

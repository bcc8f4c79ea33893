#include "platform/huge_pages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace quarn::platform {

void advise_huge_pages(void* data, std::size_t size) noexcept {
    constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
    // Below two huge pages the aligned stretch is too short to be worth a system call.
    if (data == nullptr || size < 2 * huge) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + huge - 1) & ~(huge - 1);
    const std::uintptr_t last = (start + size) & ~(huge - 1);
    if (last <= first) return;
    // A refusal (no transparent huge pages) changes nothing: the pages are then ordinary ones.
    (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace quarn::platform

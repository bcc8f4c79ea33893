#include "platform/huge_pages.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace quarn::platform {
namespace {

constexpr std::size_t mib = std::size_t{1} << 20;

bool huge_pages_available() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(in, modes);
    return in && modes.find("[never]") == std::string::npos;
}

// The VmFlags line of the mapping that holds `address`, from /proc/self/smaps.
std::string flags_of_mapping(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= wanted && wanted < end;
            continue;
        }
        if (inside && line.starts_with("VmFlags:")) return line;
    }
    return {};
}

struct Mapping {
    explicit Mapping(std::size_t bytes)
        : size(bytes),
          data(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
    ~Mapping() { munmap(data, size); }
    std::size_t size;
    void* data;
};

// Only the whole 2 MiB-aligned stretches of a large buffer are marked, never the bytes around
// them, and a buffer under 4 MiB is left alone.
TEST(HugePages, MarksTheAlignedStretchesOfLargeBuffersOnly) {
    if (!huge_pages_available()) GTEST_SKIP() << "transparent huge pages are off";
    Mapping large(12 * mib);
    ASSERT_NE(large.data, MAP_FAILED);
    // Starting 4 KiB past an aligned address: the first aligned byte lies just under 2 MiB in.
    const auto base = (reinterpret_cast<std::uintptr_t>(large.data) + 2 * mib - 1) & ~(2 * mib - 1);
    char* start = reinterpret_cast<char*>(base) + 4096;
    advise_huge_pages(start, 8 * mib);
    EXPECT_EQ(flags_of_mapping(start).find(" hg"), std::string::npos);
    EXPECT_NE(flags_of_mapping(start + 2 * mib).find(" hg"), std::string::npos);
    EXPECT_NE(flags_of_mapping(start + 8 * mib - 4096 - 1).find(" hg"), std::string::npos);
    EXPECT_EQ(flags_of_mapping(start + 8 * mib).find(" hg"), std::string::npos);

    Mapping small(3 * mib);
    ASSERT_NE(small.data, MAP_FAILED);
    advise_huge_pages(small.data, small.size);
    EXPECT_EQ(flags_of_mapping(small.data).find(" hg"), std::string::npos);
}

}  // namespace
}  // namespace quarn::platform

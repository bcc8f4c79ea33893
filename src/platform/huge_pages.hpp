// A hint for large buffers that are filled once: backed by huge pages, they take a few page
// faults in place of one per 4 KiB page, which on a virtual machine costs more than the copy.
#pragma once

#include <cstddef>

namespace quarn::platform {

// Asks the kernel to back the whole 2 MiB-aligned stretches of [data, data + size) with huge
// pages when they are first touched. Only a hint: nothing happens where transparent huge pages
// are off, and buffers under 4 MiB are left alone.
void advise_huge_pages(void* data, std::size_t size) noexcept;

}  // namespace quarn::platform

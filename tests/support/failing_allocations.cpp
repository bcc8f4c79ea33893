// The global allocation functions of the unit tests, replaced so that FailingAllocation can
// make one of them fail, and the registration of thread_local destructors, counted. Every form is replaced,
// each new with its delete, so that the memory always goes back the way it came (the sanitizers check that
// pairing).
#include "support/failing_allocations.hpp"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before the one that fails; negative when none is to fail.
std::atomic<long long> countdown{-1};
std::atomic<bool> hit{false};

bool should_fail() {
    if (countdown.load(std::memory_order_relaxed) < 0) return false;
    if (countdown.fetch_sub(1, std::memory_order_acq_rel) != 0) return false;
    hit.store(true, std::memory_order_release);
    return true;
}

void* allocate(std::size_t size) {
    if (should_fail()) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
    if (should_fail()) throw std::bad_alloc();
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
    throw std::bad_alloc();
}

template <class Allocate, class... Args>
void* allocate_nothrow(Allocate allocate_it, Args... args) noexcept {
    try {
        return allocate_it(args...);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

namespace quarn::testing {

FailingAllocation::FailingAllocation(std::size_t n) {
    hit.store(false);
    countdown.store(static_cast<long long>(n));
}

FailingAllocation::~FailingAllocation() { countdown.store(-1); }

bool FailingAllocation::failed() const { return hit.load(std::memory_order_acquire); }

namespace {
thread_local int registrations = 0;  // trivially destroyed: registers nothing itself
}  // namespace

int thread_exit_registrations() { return registrations; }

}  // namespace quarn::testing

// The C++ runtime registers each thread_local destructor here; counted, then passed to glibc.
extern "C" int __cxa_thread_atexit_impl(void (*destructor)(void*), void* object, void* dso) {
    ++quarn::testing::registrations;
    using Register = int (*)(void (*)(void*), void*, void*);
    static const auto next = reinterpret_cast<Register>(::dlsym(RTLD_NEXT, "__cxa_thread_atexit_impl"));
    return next(destructor, object, dso);
}

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocate_aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocate_aligned(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_nothrow(allocate, size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_nothrow(allocate, size);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocate_nothrow(allocate_aligned, size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocate_nothrow(allocate_aligned, size, align);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

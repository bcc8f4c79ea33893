// A value per thread, made on first use and deleted when its thread ends. It is kept through a
// pthread key, not as a `thread_local` object: glibc registers a thread_local's destructor by
// allocating, and ends the process on the spot when that allocation fails (memory ran out). A
// key's destructor is registered once for the process, and a thread's value is set without
// allocating.
#pragma once

#include <pthread.h>

#include <new>

namespace quarn::platform {

// This thread's T, or none when there is no memory (or no key) for it.
template <class T>
T* thread_cache() noexcept {
    struct Key {
        pthread_key_t key{};
        bool made = pthread_key_create(&key, [](void* value) { delete static_cast<T*>(value); }) == 0;
    };
    static const Key key;
    // Also held here, where leak checkers see it while the thread runs.
    thread_local T* mine = nullptr;
    if (mine != nullptr || !key.made) return mine;
    T* made = new (std::nothrow) T();
    if (made != nullptr && pthread_setspecific(key.key, made) != 0) {
        delete made;
        made = nullptr;
    }
    mine = made;
    return mine;
}

}  // namespace quarn::platform

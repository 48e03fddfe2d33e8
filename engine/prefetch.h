// Hints that the cache line at an address is about to be used, where the
// compiler offers them; nothing elsewhere. A prefetch never faults, so the
// address may lie outside anything allocated: it is formed as an integer.
#pragma once

#include <cstddef>
#include <cstdint>

inline void PrefetchAt(const void* p, std::ptrdiff_t offset, bool forWrite) {
#if defined(__GNUC__)
    const auto at = reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(p) +
                                                  static_cast<uintptr_t>(offset));
    if (forWrite)
        __builtin_prefetch(at, 1);
    else
        __builtin_prefetch(at, 0);
#else
    (void)p;
    (void)offset;
    (void)forWrite;
#endif
}

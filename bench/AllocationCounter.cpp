/*
 * Replaces the global operators new and delete, so that C++ allocations pass through allocate or
 * allocateAligned and their ends through release. The count moves only while counting is switched
 * on, the live bytes at all times. Both ends measure a block with malloc_usable_size, so a release
 * takes off exactly what its allocation added.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace bench {

namespace {
// These are constant-initialised, so they are ready even for an operator new that runs in another
// file's static constructor.
std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gCount{0};
std::atomic<uint64_t> gLiveBytes{0};

void* held(void* p)
{
    gLiveBytes.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
    return p;
}

void* allocate(std::size_t size)
{
    if (gCounting.load(std::memory_order_relaxed)) {
        gCount.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would look like a failure here, while operator new owes a
    // non-null pointer even for zero bytes.
    if (void* p = std::malloc(size ? size : 1)) {
        return held(p);
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align)
{
    if (gCounting.load(std::memory_order_relaxed)) {
        gCount.fetch_add(1, std::memory_order_relaxed);
    }
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
        return held(p);
    }
    throw std::bad_alloc();
}

void release(void* p) noexcept
{
    if (p) {
        // The size has to be asked for before the block is freed.
        gLiveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    }
    std::free(p);
}
} // namespace

void countAllocations(bool on)
{
    // Switching does not clear the count, so a stretch is measured as the difference between two
    // readings.
    gCounting = on;
}

uint64_t allocationCount()
{
    return gCount.load();
}

uint64_t liveNewBytes()
{
    return gLiveBytes.load();
}

} // namespace bench

void* operator new(std::size_t size)
{
    return bench::allocate(size);
}
void* operator new[](std::size_t size)
{
    return bench::allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align)
{
    return bench::allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    return bench::allocateAligned(size, align);
}
void operator delete(void* p) noexcept
{
    bench::release(p);
}
void operator delete[](void* p) noexcept
{
    bench::release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    bench::release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    bench::release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    bench::release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    bench::release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    bench::release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    bench::release(p);
}

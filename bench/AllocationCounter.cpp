#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

namespace {
std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gCount{0};

void* allocate(std::size_t size)
{
    if (gCounting.load(std::memory_order_relaxed)) {
        gCount.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align)
{
    if (gCounting.load(std::memory_order_relaxed)) {
        gCount.fetch_add(1, std::memory_order_relaxed);
    }
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

void countAllocations(bool on)
{
    gCounting = on;
}

uint64_t allocationCount()
{
    return gCount.load();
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
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

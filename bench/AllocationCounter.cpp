/*
 * Replaces the global operator new and delete so that every block carries a header of kHeader
 * bytes in front of what the caller gets. Allocate writes the counted size there and adds it to
 * liveBytes while counting is on; Release reads the header back and subtracts it, whatever the
 * flag is by then.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<std::size_t> liveBytes{0};
std::atomic<bool> counting{false};

// Each block carries its size in front, or 0 when it was made while counting
// was off, so delete subtracts what new added and nothing else.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size)
{
    void* raw = std::malloc(size + kHeader);
    if (raw == nullptr)
        throw std::bad_alloc();
    const bool counted = counting.load(std::memory_order_relaxed);
    *static_cast<std::size_t*>(raw) = counted ? size : 0;
    if (counted)
        liveBytes += size;
    // malloc's result suits any fundamental alignment and kHeader is alignof(std::max_align_t), so
    // the caller's pointer stays aligned the same way.
    return static_cast<char*>(raw) + kHeader;
}

void Release(void* p) noexcept
{
    if (p == nullptr)
        return;
    void* raw = static_cast<char*>(p) - kHeader;
    if (const std::size_t size = *static_cast<std::size_t*>(raw))
        liveBytes -= size;
    std::free(raw);
}

} // namespace

std::size_t LiveHeapBytes()
{
    return liveBytes.load();
}

void CountAllocations(bool on)
{
    counting.store(on);
}

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    Release(p);
}

void operator delete[](void* p) noexcept
{
    Release(p);
}

// The size passed in is ignored, since the header already holds what was counted.
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}

#include "tests/allocations/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int liveCounters = 0;
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size) {
    if (liveCounters > 0) {
        ++allocations;
    }
    if (void* const memory = std::malloc(size != 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

// The other forms of new and delete in the standard library forward to these. The sanitizer
// runtime brings its own forms that do not forward (the non-throwing ones, which stable sorts
// use for their buffers), so those are replaced as well: memory from the sanitizer's new must
// never reach the free() below.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

AllocationCounter::AllocationCounter() : start_(allocations) {
    ++liveCounters;
}

AllocationCounter::~AllocationCounter() {
    --liveCounters;
}

std::size_t AllocationCounter::count() const {
    return allocations - start_;
}

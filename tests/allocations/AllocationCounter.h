#pragma once
#include <cstddef>

// Counts the allocations made through operator new on this thread while it is alive. The
// test program's operator new is replaced for this (see AllocationCounter.cpp); without a
// live counter it only forwards to malloc. The replacement takes new and delete away from the
// sanitizer for the whole program (no new/delete mismatch checks), so it lives in a program of
// its own, allocations_tests, with only the tests that count.
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t count() const;

  private:
    std::size_t start_;
};

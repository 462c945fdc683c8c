#include "tests/suite/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

bool failNext = false;

}  // namespace

namespace suite {

void FailNextAllocation() {
  failNext = true;
}

bool CancelAllocationFailure() {
  const bool waiting = failNext;
  failNext = false;
  return waiting;
}

}  // namespace suite

// The process's allocation functions: the other forms of new and delete
// come down to these.
void* operator new(std::size_t size) {
  if (failNext) {
    failNext = false;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size ? size : 1))
    return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

// Under AddressSanitizer every form is its own: the forms that the sanitizer
// would answer must free with what allocates here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size) {
  return ::operator new(size);
}

void operator delete[](void* memory) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

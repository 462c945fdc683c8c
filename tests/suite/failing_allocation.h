// A test's say over operator new in its own process: the next allocation
// can be made to fail as it would with no memory left.
#pragma once

namespace suite {

// The next operator new throws std::bad_alloc, once.
void FailNextAllocation();
// Takes back a failure not yet spent; true when it was still waiting.
bool CancelAllocationFailure();

}  // namespace suite

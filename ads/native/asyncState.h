#pragma once
#include <atomic>

namespace BrindlewickInternelSDK {

// The answer of one asynchronous size check, owned by its caller. The HTTP client's worker
// thread writes it, so both flags are atomics: `state` is stored before `isDone`, and a reader
// that sees `isDone` also sees the final `state`. When the file is missing or the request
// fails `isDone` stays false; a caller waiting for it needs a time-out of its own.
struct asyncState {
    std::atomic<bool> isDone{false};  // the check has its answer
    std::atomic<bool> state{false};   // the sizes are equal
};

}  // namespace BrindlewickInternelSDK

#pragma once
#include <string_view>

namespace engine {

// True on the thread that runs the current engine's frames (false with no engine running).
bool OnMainThread();

// Throws std::logic_error naming `what` when called anywhere but on the main thread; for code
// that must never run on a worker, and for tests that check where a continuation ran.
void RequireMainThread(std::string_view what);

}  // namespace engine

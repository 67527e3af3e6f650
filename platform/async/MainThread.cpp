/*
 * Compares the calling thread with the current runtime's main thread; with no runtime the check is
 * false, so RequireMainThread throws then too.
 */
#include "platform/async/MainThread.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Runtime.h"

namespace engine {

bool OnMainThread() {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime != nullptr && runtime->IsMainThread();
}

void RequireMainThread(std::string_view what) {
    if (!OnMainThread()) {
        throw std::logic_error(std::string(what) + " must run on the engine's main thread");
    }
}

}  // namespace engine

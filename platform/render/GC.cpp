/*
 * Keeps the count of collection requests in a service of the current runtime, and reads heap use
 * from glibc.
 */
#include "platform/render/GC.h"

#include <malloc.h>

#include "platform/engine/Runtime.h"

namespace engine {

namespace {
struct GCState : RuntimeService {
    explicit GCState(Runtime&) {}
    int collections = 0;
};
}  // namespace

void GC::Collect() {
    ++Runtime::Current().Service<GCState>().collections;
}

int GC::collectCount() {
    return Runtime::Current().Service<GCState>().collections;
}

std::size_t GC::GetTotalMemory() {
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out the large blocks that malloc maps separately; hblkhd adds them.
    return info.uordblks + info.hblkhd;
}

}  // namespace engine

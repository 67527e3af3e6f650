#include "platform/render/GC.h"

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

}  // namespace engine

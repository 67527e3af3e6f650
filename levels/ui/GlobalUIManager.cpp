#include "levels/ui/GlobalUIManager.h"

#include "platform/engine/Handle.h"

namespace {

engine::Handle<GlobalUIManager>& Registered() {
    static engine::Handle<GlobalUIManager> instance;
    return instance;
}

}  // namespace

GlobalUIManager* GlobalUIManager::instance() {
    return Registered().get();
}

void GlobalUIManager::Awake() {
    Registered() = this;
}

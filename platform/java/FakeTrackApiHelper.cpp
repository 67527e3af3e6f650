/*
 * Registers a scripted Java class whose INSTANCE field holds an object answering getRegion(). The
 * handler and this helper share one state, so SetRegion changes what later calls return.
 */
#include "platform/java/FakeTrackApiHelper.h"

#include <mutex>

namespace engine::java {

namespace {
JavaValue TextOrNull(const std::optional<std::string>& text) {
    // No text becomes a Java null, which differs from an empty string.
    return text ? JavaValue(*text) : JavaValue();
}
}  // namespace

struct FakeTrackApiHelper::State {
    std::mutex mutex;
    std::optional<std::string> region;
};

FakeTrackApiHelper::FakeTrackApiHelper(std::string region, FakeJavaRuntime& runtime)
    : state_(std::make_shared<State>()) {
    state_->region = std::move(region);
    FakeJavaClass helper = runtime.DefineClass(kClass);
    // Captures the shared state, not `this`, so the registered handler stays valid after the
    // helper is destroyed.
    helper.Method("getRegion", [state = state_] {
        // Handlers run outside the runtime's lock, so the state needs its own.
        const std::lock_guard lock(state->mutex);
        return TextOrNull(state->region);
    });
    helper.StaticField("INSTANCE", JavaType::Object, helper.NewObject("TrackApiHelper"));
}

void FakeTrackApiHelper::SetRegion(std::optional<std::string> region) const {
    const std::lock_guard lock(state_->mutex);
    state_->region = std::move(region);
}

}  // namespace engine::java

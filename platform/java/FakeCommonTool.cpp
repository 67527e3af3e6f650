/*
 * Registers a fake tool class whose static methods answer from one shared set of texts. Handlers
 * look up their field on each call, so Set takes effect at once.
 */
#include "platform/java/FakeCommonTool.h"

#include <mutex>

namespace engine::java {

struct FakeCommonTool::State {
    mutable std::mutex mutex;
    Answers answers;

    // The member pointer picks the field, and the copy is made while the lock is held.
    std::optional<std::string> Read(std::optional<std::string> Answers::*field) const {
        const std::lock_guard lock(mutex);
        return answers.*field;
    }
};

namespace {
// An absent value becomes an empty JavaValue, Java's null.
JavaValue TextOrNull(const std::optional<std::string>& text) {
    return text ? JavaValue(*text) : JavaValue();
}
}  // namespace

FakeCommonTool::FakeCommonTool(FakeJavaRuntime& runtime) : state_(std::make_shared<State>()) {
    // Builds a handler without parameters for one field; getGAID is written out because it takes
    // an activity, which it ignores.
    const auto answer = [state = state_](std::optional<std::string> Answers::*field) {
        return [state, field] { return TextOrNull(state->Read(field)); };
    };
    runtime.DefineClass(kClass)
        .Static(
            "getGAID",
            [state = state_](const JavaObject&) { return TextOrNull(state->Read(&Answers::gaid)); })
        .Static("GetUserAgent", answer(&Answers::userAgent))
        .Static("getSDKVersion", answer(&Answers::sdkVersion))
        .Static("getSystemModel", answer(&Answers::systemModel))
        .Static("getDeviceBrand", answer(&Answers::deviceBrand))
        .Static("getManufacturer", answer(&Answers::manufacturer));
}

// Replaces all the answers together. To change one, edit the copy from answers() and pass it back.
void FakeCommonTool::Set(Answers answers) const {
    const std::lock_guard lock(state_->mutex);
    state_->answers = std::move(answers);
}

FakeCommonTool::Answers FakeCommonTool::answers() const {
    const std::lock_guard lock(state_->mutex);
    return state_->answers;
}

}  // namespace engine::java

#include "platform/java/FakeCommonTool.h"

#include <mutex>

namespace engine::java {

struct FakeCommonTool::State {
    mutable std::mutex mutex;
    Answers answers;

    std::optional<std::string> Read(std::optional<std::string> Answers::*field) const {
        const std::lock_guard lock(mutex);
        return answers.*field;
    }
};

namespace {
JavaValue TextOrNull(const std::optional<std::string>& text) {
    return text ? JavaValue(*text) : JavaValue();
}
}  // namespace

FakeCommonTool::FakeCommonTool(FakeJavaRuntime& runtime) : state_(std::make_shared<State>()) {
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

void FakeCommonTool::Set(Answers answers) const {
    const std::lock_guard lock(state_->mutex);
    state_->answers = std::move(answers);
}

FakeCommonTool::Answers FakeCommonTool::answers() const {
    const std::lock_guard lock(state_->mutex);
    return state_->answers;
}

struct FakeTrackApiHelper::State {
    std::mutex mutex;
    std::optional<std::string> region;
};

FakeTrackApiHelper::FakeTrackApiHelper(std::string region, FakeJavaRuntime& runtime)
    : state_(std::make_shared<State>()) {
    state_->region = std::move(region);
    FakeJavaClass helper = runtime.DefineClass(kClass);
    helper.Method("getRegion", [state = state_] {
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

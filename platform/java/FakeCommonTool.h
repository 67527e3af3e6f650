#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/java/FakeJavaRuntime.h"

namespace engine::java {

// The maker's Android tool class com.quarlend.commontool.CommonTool, as the native-ad client
// calls it: static getGAID(activity), GetUserAgent(), getSDKVersion(), getSystemModel(),
// getDeviceBrand() and getManufacturer(), each answering a text. The setters change what a
// call answers; none makes it answer Java's null. Calls are logged like any other.
class FakeCommonTool {
  public:
    static constexpr const char* kClass = "com.quarlend.commontool.CommonTool";

    struct Answers {
        std::optional<std::string> gaid = "38400000-8cf0-11bd-b23e-10b96e40000d";
        std::optional<std::string> userAgent =
            "Mozilla/5.0 (Linux; Android 13; Headless Phone; wv) AppleWebKit/537.36 (KHTML, "
            "like Gecko) Version/4.0 Chrome/120.0.0.0 Mobile Safari/537.36";
        std::optional<std::string> sdkVersion = "13";
        std::optional<std::string> systemModel = "Headless Phone";
        std::optional<std::string> deviceBrand = "Headless";
        std::optional<std::string> manufacturer = "Headless Devices";
    };

    explicit FakeCommonTool(FakeJavaRuntime& runtime = FakeJavaRuntime::Instance());

    void Set(Answers answers) const;
    Answers answers() const;

  private:
    struct State;
    std::shared_ptr<State> state_;  // shared with the handlers, which may outlive this object
};

}  // namespace engine::java

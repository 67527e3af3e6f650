#pragma once
// The Ravo tracking SDK (com.nuvex.track.TrackUtils) and the Google Play services it reads the
// advertising id through, on the fake Java side: availability, the AD_ID permission check and
// the advertising-id client. The reports are logged by the Java runtime like any other call;
// the setters change what the services answer, and FakeJavaRuntime::ThrowOnce/ThrowAlways on
// the class names below make any call fail.
//
// Register it after FakeAndroid inside a FakeJavaScope.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/java/FakeJavaRuntime.h"

namespace engine {

namespace detail {
struct RavoTrackingState;
}

class FakeRavoTracking {
  public:
    static constexpr const char* kTrackUtilsClass = "com.nuvex.track.TrackUtils";
    static constexpr const char* kAvailabilityClass =
        "com.google.android.gms.common.GoogleApiAvailability";
    static constexpr const char* kContextCompatClass = "androidx.core.content.ContextCompat";
    static constexpr const char* kAdvertisingIdClientClass =
        "com.google.android.gms.ads.identifier.AdvertisingIdClient";
    static constexpr const char* kAdvertisingIdInfoClass =
        "com.google.android.gms.ads.identifier.AdvertisingIdClient$Info";
    static constexpr const char* kDefaultAdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";

    explicit FakeRavoTracking(java::FakeJavaRuntime& runtime = java::FakeJavaRuntime::Instance());

    // 0 means available (the default); others are Play services' error codes.
    void SetAvailabilityCode(std::int32_t code) const;
    void SetPermissionGranted(bool granted) const;
    // Null: getId() answers null.
    void SetAdvertisingId(std::optional<std::string> id) const;
    void SetLimitAdTracking(bool on) const;
    // getAdvertisingIdInfo answers null.
    void SetNoAdvertisingInfo(bool none) const;

    // The reports that reached TrackUtils, as "method(arg, arg, ...)" with the arguments as
    // Java literals, in order.
    std::vector<std::string> Reports() const;
    // The level reports only, as "start:3", "success:3", "fail:3".
    std::vector<std::string> LevelReports() const;

  private:
    void DefineTracking() const;
    void DefinePlayServices() const;

    java::FakeJavaRuntime* runtime_;
    std::shared_ptr<detail::RavoTrackingState> state_;
};

}  // namespace engine

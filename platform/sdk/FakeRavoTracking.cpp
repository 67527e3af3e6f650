/*
 * Answers the Java calls a game makes to report tracking events and to read its advertising id.
 * The constructor defines the classes on the fake runtime; their handlers read a shared,
 * mutex-guarded state that the setters change, so a new answer applies from the next call. The
 * tracking methods themselves do nothing, since Reports and LevelReports rebuild their lists from
 * the runtime's own call log.
 */
#include "platform/sdk/FakeRavoTracking.h"

#include <fmt/format.h>

#include <mutex>

namespace engine {

namespace detail {

// The defaults describe a device where each step succeeds: services available, permission granted,
// an id present and tracking not limited. A test changes just the step it wants to fail.
struct RavoTrackingState {
    std::mutex mutex;
    std::int32_t availability = 0;
    bool permissionGranted = true;
    std::optional<std::string> advertisingId = FakeRavoTracking::kDefaultAdvertisingId;
    bool limitAdTracking = false;
    // Differs from an empty advertisingId: here the client returns no info object at all, while an
    // empty id still gives an object whose getId answers null.
    bool noInfo = false;
};

}  // namespace detail

namespace {

using java::JavaObject;

constexpr const char* kAdIdPermission = "com.google.android.gms.permission.AD_ID";

}  // namespace

FakeRavoTracking::FakeRavoTracking(java::FakeJavaRuntime& runtime)
    : runtime_(&runtime), state_(std::make_shared<detail::RavoTrackingState>()) {
    DefineTracking();
    DefinePlayServices();
}

void FakeRavoTracking::DefineTracking() const {
    // One empty handler serves the three level methods because they share the signature of three
    // strings.
    const auto level = [](const std::string&, const std::string&, const std::string&) {};
    runtime_->DefineClass(kTrackUtilsClass)
        .Static("trackGameLevelStart", level)
        .Static("trackGameLevelSuccessful", level)
        .Static("trackGameLevelFailed", level)
        .Static("trackAdExposeRevenue",
                [](const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&, const std::string&, std::int32_t) {});
}

void FakeRavoTracking::DefinePlayServices() const {
    java::FakeJavaClass availability = runtime_->DefineClass(kAvailabilityClass);
    // Created once and captured, so each getInstance call hands back the same object.
    const JavaObject instance = availability.NewObject("GoogleApiAvailability");
    availability.Static("getInstance", [instance] { return instance; })
        .Method("isGooglePlayServicesAvailable", [state = state_](const JavaObject&) {
            const std::lock_guard lock(state->mutex);
            return state->availability;
        });
    // Only the AD_ID permission can be granted. Any other name gets -1, even while
    // permissionGranted is true.
    runtime_->DefineClass(kContextCompatClass)
        .Static("checkSelfPermission", [state = state_](const JavaObject&,
                                                        const std::string& permission) {
            const std::lock_guard lock(state->mutex);
            // PERMISSION_GRANTED is 0, PERMISSION_DENIED -1.
            return permission == kAdIdPermission && state->permissionGranted ? std::int32_t{0}
                                                                             : std::int32_t{-1};
        });
    java::FakeJavaClass info = runtime_->DefineClass(kAdvertisingIdInfoClass);
    const JavaObject infoObject = info.NewObject("AdvertisingIdClient$Info");
    // The return type is spelled out because the handler answers either a string or Java null, and
    // both must be one JavaValue.
    info.Method("getId",
                [state = state_]() -> java::JavaValue {
                    const std::lock_guard lock(state->mutex);
                    return state->advertisingId ? java::JavaValue(*state->advertisingId)
                                                : java::JavaValue();
                })
        .Method("isLimitAdTrackingEnabled", [state = state_] {
            const std::lock_guard lock(state->mutex);
            return state->limitAdTracking;
        });
    runtime_->DefineClass(kAdvertisingIdClientClass)
        .Static("getAdvertisingIdInfo", [state = state_, infoObject](const JavaObject&) {
            const std::lock_guard lock(state->mutex);
            // A default-constructed JavaObject is the null reference here.
            return state->noInfo ? JavaObject() : infoObject;
        });
}

// The setters can be const because they change the state behind the shared pointer, not this
// object's own members.
void FakeRavoTracking::SetAvailabilityCode(std::int32_t code) const {
    const std::lock_guard lock(state_->mutex);
    state_->availability = code;
}

void FakeRavoTracking::SetPermissionGranted(bool granted) const {
    const std::lock_guard lock(state_->mutex);
    state_->permissionGranted = granted;
}

void FakeRavoTracking::SetAdvertisingId(std::optional<std::string> id) const {
    const std::lock_guard lock(state_->mutex);
    state_->advertisingId = std::move(id);
}

void FakeRavoTracking::SetLimitAdTracking(bool on) const {
    const std::lock_guard lock(state_->mutex);
    state_->limitAdTracking = on;
}

void FakeRavoTracking::SetNoAdvertisingInfo(bool none) const {
    const std::lock_guard lock(state_->mutex);
    state_->noInfo = none;
}

std::vector<std::string> FakeRavoTracking::Reports() const {
    std::vector<std::string> out;
    for (const java::JavaCall& call : runtime_->Calls()) {
        // The log holds calls to other classes too, so both the kind of call and the target class
        // are checked.
        if (call.kind == java::JavaCallKind::StaticCall && call.target == kTrackUtilsClass) {
            out.push_back(fmt::format("{}({})", call.member, fmt::join(call.args, ", ")));
        }
    }
    return out;
}

std::vector<std::string> FakeRavoTracking::LevelReports() const {
    std::vector<std::string> out;
    for (const java::JavaCall& call : runtime_->Calls()) {
        // Three arguments mark a level report; trackAdExposeRevenue takes seven and is dropped
        // here. The check also makes reading args[2] below valid.
        if (call.kind != java::JavaCallKind::StaticCall || call.target != kTrackUtilsClass ||
            call.args.size() != 3) {
            continue;
        }
        // The level is the third argument, a Java string literal: "3".
        std::string level = call.args[2];
        // The literal "3" is three characters long with its quotes, so substr(1, 1) leaves 3. The
        // size check keeps a lone quote, which is both front and back, from making the length wrap
        // below zero.
        if (level.size() >= 2 && level.front() == '"' && level.back() == '"') {
            level = level.substr(1, level.size() - 2);
        }
        // A call with three arguments and a different method name matches no branch and is left
        // out.
        if (call.member == "trackGameLevelStart") {
            out.push_back("start:" + level);
        } else if (call.member == "trackGameLevelSuccessful") {
            out.push_back("success:" + level);
        } else if (call.member == "trackGameLevelFailed") {
            out.push_back("fail:" + level);
        }
    }
    return out;
}

}  // namespace engine

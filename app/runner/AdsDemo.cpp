#include "app/runner/AdsDemo.h"

#include "platform/engine/Debug.h"
#include "platform/engine/DeploymentSettings.h"
#include "platform/engine/Runtime.h"
#include "platform/java/FakeJavaRuntime.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace {

bool Starts(const std::string& text, std::string_view prefix) {
    return text.starts_with(prefix);
}

}  // namespace

AdsDemo::AdsDemo(engine::Runtime& runtime, std::optional<AdsScript> script) {
    engine::SocialSdk::Instance().SetAutoInit(1);
    engine::SocialSdk::Instance().AttachTo(runtime);
    engine::MediationSdk::Instance().AttachTo(runtime);
    bridge_.AttachTo(runtime);
    Observe();
    if (!script) {
        return;
    }
    engine::MediationSdk::Instance().SetScript(script->answers);
    bridge_.SetScript(script->answers);
    engine::GameAnalyticsSdk& analytics = engine::GameAnalyticsSdk::Instance();
    analytics.SetABTest(TestId(), script->bridge ? "1" : "ctrl");
    analytics.FireRemoteConfigsUpdatedAfter(1.0f);
}

AdsDemo::~AdsDemo() {
    bridge_.ClearScript();
    // The bridge is a member, so its work has to end here, before the members are destroyed.
    bridge_.WaitIdle();
    engine::MediationSdk::Instance().ClearScript();
    engine::EventAnalyticsSdk::Instance().WaitIdle();
}

std::string AdsDemo::TestId() {
    using engine::DeploymentSettings;
    std::string id = DeploymentSettings::GetOrEmpty(DeploymentSettings::kAbTestTargetId);
    if (id.empty()) {
        id = "headlessab0000000000test";
        // The fallback id is written back to the settings, so a later reader of the setting finds
        // the id under which the A/B value was filed.
        DeploymentSettings::Set(std::string(DeploymentSettings::kAbTestTargetId), id);
    }
    return id;
}

void AdsDemo::Print(std::string_view source, double time, std::int64_t frame,
                    const std::string& text) {
    engine::Debug::Logf("[frame {} t={:.2f}s] {}: {}", frame, time, source, text);
}

void AdsDemo::Observe() {
    // The observers capture nothing and call static functions, so none of them holds a pointer to
    // this object.
    engine::MediationSdk::Instance().log().SetObserver([](const engine::SdkCall& call) {
        // Readiness polls come every few seconds from the reward buttons.
        if (!Starts(call.text, "IsAdReady")) {
            Print("mediation", call.gameTime, call.frame, call.text);
        }
    });
    engine::GameAnalyticsSdk::Instance().log().SetObserver([](const engine::SdkCall& call) {
        if (Starts(call.text, "Ad:") || Starts(call.text, "Progression:") ||
            Starts(call.text, "Impression:") || Starts(call.text, "SetCustomDimension01")) {
            Print("analytics", call.gameTime, call.frame, call.text);
        }
    });
    engine::SocialSdk::Instance().log().SetObserver(
        [](const engine::SdkCall& call) { Print("social", call.gameTime, call.frame, call.text); });
    engine::EventAnalyticsSdk::Instance().log().SetObserver(
        [](const engine::SdkCall& call) { Print("events", call.gameTime, call.frame, call.text); });
    engine::java::FakeJavaRuntime::Instance().SetCallObserver(
        [](const engine::java::JavaCall& call) {
            if (const char* source = JavaSource(call)) {
                Print(source, call.gameTime, call.frame, call.ToString());
            }
        });
}

// The tests run in order and the first match names the source; null means the call is not printed.
// The tracking class is matched whatever the member or kind, so its calls never reach the
// member-name test at the end.
const char* AdsDemo::JavaSource(const engine::java::JavaCall& call) {
    using Kind = engine::java::JavaCallKind;
    if (call.target == engine::FakeRavoTracking::kTrackUtilsClass) {
        return "ravo";
    }
    if (call.target == engine::FakeTivraSdk::kClass && call.member == "PostMsg") {
        return "tivra";
    }
    if (call.kind == Kind::Proxy && call.target.find("overseasadsbridge") != std::string::npos) {
        return "bridge";
    }
    // A plain call is judged by its member name alone: one starting with "req" counts as the
    // bridge's on a target not matched above.
    if (call.kind == Kind::Call && (Starts(call.member, "show") || Starts(call.member, "req") ||
                                    call.member == "resumeShowAppOpenAd")) {
        return "bridge";
    }
    return nullptr;
}

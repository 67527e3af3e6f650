#pragma once
// The headless run's ad networks and analytics services: the SDK stand-ins and the fake Java
// side (the Android basics, the maker's ad bridge, the Ravo tracking SDK, the Tivra SDK), so
// that the game runs end to end without a device. Every ad call, ad callback and analytics
// report is printed to the log.
//
// Without a script the remote configuration never arrives, so no ad network starts and the
// game runs without ads, as with no fill. A script (--ads) lets the remote configuration
// arrive a second into the run with the A/B assignment of the chosen network, and scripts how
// both networks answer.
#include <fmt/format.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/engine/DeploymentSettings.h"
#include "platform/engine/Runtime.h"
#include "platform/java/FakeAndroid.h"
#include "platform/java/FakeJavaRuntime.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/FakeOverseasAdsBridge.h"
#include "platform/sdk/FakeRavoTracking.h"
#include "platform/sdk/FakeTivraSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SdkAdScript.h"
#include "platform/sdk/SocialSdk.h"

class AdsDemo {
  public:
    struct Script {
        bool bridge = false;  // the A/B test's variant: the maker's bridge, else mediation
        engine::SdkAdScript answers;
    };

    static constexpr const char* kHelp =
        "  --ads SCRIPT    run with ads: the remote configuration arrives after 1 s and\n"
        "                  picks a network, and the stand-in networks answer as SCRIPT\n"
        "                  says, a comma-separated list of:\n"
        "                    mediation    the mediation network (the default)\n"
        "                    bridge       the maker's ad bridge\n"
        "                    grant[=N]    a shown rewarded ad pays after N frames\n"
        "                                 (the default, N = 30)\n"
        "                    deny         a shown rewarded ad closes without paying\n"
        "                    never        a shown rewarded ad never answers\n"
        "                    nofill       every ad load fails with no fill\n"
        "                  e.g. --ads bridge,grant=10; without --ads no network starts\n"
        "  --deployment FILE\n"
        "                  deployment settings (SDK keys and test ids, JSON; default\n"
        "                  $SANDTRUCK_DEPLOYMENT)\n";

    // The script in `text`, or none with `error` set.
    static std::optional<Script> Parse(std::string_view text, std::string& error) {
        Script script;
        std::stringstream words{std::string(text)};
        std::string word;
        while (std::getline(words, word, ',')) {
            if (word == "mediation") {
                script.bridge = false;
            } else if (word == "bridge") {
                script.bridge = true;
            } else if (word == "grant") {
                script.answers.reward = engine::SdkAdScript::Reward::Grant;
            } else if (word.rfind("grant=", 0) == 0) {
                const std::string frames = word.substr(6);
                if (frames.empty() || frames.size() > 6 ||
                    frames.find_first_not_of("0123456789") != std::string::npos) {
                    error = "grant=N needs a number of frames, not \"" + frames + "\"";
                    return std::nullopt;
                }
                script.answers.reward = engine::SdkAdScript::Reward::Grant;
                script.answers.showFrames = std::stoi(frames);
            } else if (word == "deny") {
                script.answers.reward = engine::SdkAdScript::Reward::Deny;
            } else if (word == "never") {
                script.answers.reward = engine::SdkAdScript::Reward::Never;
            } else if (word == "nofill") {
                script.answers.fill = false;
            } else {
                error = "unknown word \"" + word + "\" (see --help)";
                return std::nullopt;
            }
        }
        return script;
    }

    explicit AdsDemo(std::optional<Script> script) : script_(std::move(script)) {
        engine::SocialSdk::Instance().SetAutoInit(1);
        if (script_) {
            engine::MediationSdk::Instance().SetScript(script_->answers);
            bridge_.SetScript(script_->answers);
        }
        Observe();
    }

    ~AdsDemo() { Stop(); }
    AdsDemo(const AdsDemo&) = delete;
    AdsDemo& operator=(const AdsDemo&) = delete;

    // Counts the scripted answers' frames in `runtime` and, with a script, lets the remote
    // configuration arrive.
    void Attach(engine::Runtime& runtime) {
        engine::MediationSdk::Instance().AttachTo(runtime);
        engine::SocialSdk::Instance().AttachTo(runtime);
        bridge_.AttachTo(runtime);
        if (!script_) {
            return;
        }
        engine::GameAnalyticsSdk& analytics = engine::GameAnalyticsSdk::Instance();
        analytics.SetABTest(TestId(), script_->bridge ? "1" : "ctrl");
        analytics.FireRemoteConfigsUpdatedAfter(1.0f);
    }

    // Lets the stand-ins' threads finish and drops what they still had to say (before the
    // engine goes away).
    void Stop() {
        bridge_.ClearScript();
        bridge_.WaitIdle();
        engine::MediationSdk::Instance().ClearScript();
        engine::EventAnalyticsSdk::Instance().WaitIdle();
    }

  private:
    // The stand-in service runs the deployment's test, or one of its own when the deployment
    // names none (it is no secret: the id only has to match itself).
    static std::string TestId() {
        using engine::DeploymentSettings;
        std::string id = DeploymentSettings::GetOrEmpty(DeploymentSettings::kAbTestTargetId);
        if (id.empty()) {
            id = "headlessab0000000000test";
            DeploymentSettings::Set(std::string(DeploymentSettings::kAbTestTargetId), id);
        }
        return id;
    }

    static void Print(std::string_view source, double time, std::int64_t frame,
                      const std::string& text) {
        engine::Debug::Logf("[frame {} t={:.2f}s] {}: {}", frame, time, source, text);
    }

    static bool Starts(const std::string& text, std::string_view prefix) {
        return text.rfind(prefix, 0) == 0;
    }

    void Observe() const {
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
        engine::SocialSdk::Instance().log().SetObserver([](const engine::SdkCall& call) {
            Print("social", call.gameTime, call.frame, call.text);
        });
        engine::EventAnalyticsSdk::Instance().log().SetObserver([](const engine::SdkCall& call) {
            Print("events", call.gameTime, call.frame, call.text);
        });
        engine::java::FakeJavaRuntime::Instance().SetCallObserver(
            [](const engine::java::JavaCall& call) {
                if (const char* source = JavaSource(call)) {
                    Print(source, call.gameTime, call.frame, call.ToString());
                }
            });
    }

    // The Java calls worth a line: reports, the bridge's ad calls and its callbacks.
    static const char* JavaSource(const engine::java::JavaCall& call) {
        using Kind = engine::java::JavaCallKind;
        if (call.target == engine::FakeRavoTracking::kTrackUtilsClass) {
            return "ravo";
        }
        if (call.target == engine::FakeTivraSdk::kClass && call.member == "PostMsg") {
            return "tivra";
        }
        if (call.kind == Kind::Proxy &&
            call.target.find("overseasadsbridge") != std::string::npos) {
            return "bridge";
        }
        if (call.kind == Kind::Call && (Starts(call.member, "show") || Starts(call.member, "req") ||
                                        call.member == "resumeShowAppOpenAd")) {
            return "bridge";
        }
        return nullptr;
    }

    std::optional<Script> script_;
    engine::java::FakeAndroid android_;
    engine::FakeRavoTracking tracking_;
    engine::FakeTivraSdk tivra_;
    engine::FakeOverseasAdsBridge bridge_;
};

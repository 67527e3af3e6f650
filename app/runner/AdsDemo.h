#pragma once
// The headless run's ad networks and analytics services: the SDK stand-ins and the fake Java
// side (the Android basics, the maker's ad bridge, the Ravo tracking SDK, the Tivra SDK), so
// that the game runs end to end without a device. Every ad call, ad callback and analytics
// report is printed as a "[frame ...]" line.
//
// Without a script the remote configuration never arrives, so no ad network starts and the
// game runs without ads, as with no fill. A script (--ads) lets the remote configuration
// arrive a second into the run with the A/B assignment of the chosen network, and scripts how
// both networks answer. Make it after the engine and let it go before: its threads call in.
#include <optional>
#include <string>
#include <string_view>

#include "app/runner/AdsScript.h"
#include "platform/java/FakeAndroid.h"
#include "platform/java/JavaCall.h"
#include "platform/sdk/FakeOverseasAdsBridge.h"
#include "platform/sdk/FakeRavoTracking.h"
#include "platform/sdk/FakeTivraSdk.h"
#include "platform/sdk/SdkCall.h"

namespace engine {
class Runtime;
}

class AdsDemo {
  public:
    AdsDemo(engine::Runtime& runtime, std::optional<AdsScript> script);
    // Lets the stand-ins' threads finish and drops what they still had to say.
    ~AdsDemo();
    AdsDemo(const AdsDemo&) = delete;
    AdsDemo& operator=(const AdsDemo&) = delete;

  private:
    // The deployment's test, or one of the stand-in service's own when the deployment names
    // none (no secret: the id only has to match itself).
    static std::string TestId();
    static void Observe();
    // The Java calls worth a line: reports, the bridge's ad calls and its callbacks.
    static const char* JavaSource(const engine::java::JavaCall& call);
    static void Print(std::string_view source, double time, std::int64_t frame,
                      const std::string& text);

    engine::java::FakeAndroid android_;
    engine::FakeRavoTracking tracking_;
    engine::FakeTivraSdk tivra_;
    engine::FakeOverseasAdsBridge bridge_;
};

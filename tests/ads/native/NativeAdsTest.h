#pragma once
// Shared fixture of the native-ad tests: a fresh engine with the shipped assets, a scripted
// network, connected loggers, a log capture, an image decoder for the test picture format and
// fresh native-ad singletons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/native/NativeAdsEnvironment.h"
#include "platform/async/Task.h"
#include "platform/engine/LogCapture.h"
#include "platform/java/FakeAndroid.h"
#include "platform/java/FakeCommonTool.h"
#include "platform/java/FakeJavaScope.h"
#include "platform/java/FakeTrackApiHelper.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "tests/ads/native/ScriptedTransport.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeRavoExchange.h"

namespace nativetest {

inline constexpr const char* kIndia = "http://127.0.0.1:1/india/union/v2/list";
inline constexpr const char* kSingapore = "http://127.0.0.1:2/singapore/union/v2/list";

// Bids and answers of the exchange, as the fake exchange makes them.
using TestBid = testsupport::RavoBid;
inline std::string BidAnswer(const std::vector<TestBid>& bids) {
    return testsupport::RavoBidAnswer(bids);
}

// A picture in the test format: "PIC <width> <height> <n>\n" and n payload bytes. It decodes
// only when all n bytes are there, so a picture cut short by the network never decodes.
std::string Picture(int width, int height, std::size_t payload);
// Installs the test-format decoder in the current engine.
void InstallPictureDecoder();

class NativeAdsTest : public enginetest::EngineTest {
  protected:
    std::shared_ptr<ScriptedTransport> network = std::make_shared<ScriptedTransport>();
    engine::LogCapture log;
    engine::java::FakeJavaScope java;
    std::optional<engine::java::FakeAndroid> android;
    std::optional<engine::java::FakeCommonTool> tool;

    static engine::GameAnalyticsSdk& analytics() { return engine::GameAnalyticsSdk::Instance(); }
    // The ad events sent, as one-line texts.
    static std::vector<std::string> AdEvents();

    void SetUp() override;
    void TearDown() override;

    RavoAds::NativeAdsEnvironment& environment() {
        return RavoAds::NativeAdsEnvironment::Current();
    }
    // Steps frames until `done` holds (worker threads answer meanwhile); false after 5 s.
    bool Until(const std::function<bool()>& done, float realCap = 5.0f) {
        return runtime->PumpUntil(done, realCap);
    }
    // Steps frames until `task` completes and returns its result (rethrowing its error).
    template <class T>
    T Await(engine::Task<T>& task) {
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    void Await(engine::Task<>& task) {
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        task.Result();
    }
};

}  // namespace nativetest

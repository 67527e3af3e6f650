/*
 * Runs some frames, makes Java calls from the main thread and from a second one, and checks the
 * frame and time stamped on them, and that members marked secret show a placeholder in the log
 * while the real value is stored.
 */
#include "platform/java/JavaCallLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/java/FakeJavaScope.h"
#include "platform/java/JavaClass.h"
#include "tests/support/EngineTest.h"

namespace engine::java {
namespace {

class JavaCallLogTest : public enginetest::EngineTest {
  protected:
    FakeJavaScope java;
};

TEST_F(JavaCallLogTest, CallsCarryTheGameTimeAndValuesOfSecretMembersAreNeverLogged) {
    java->DefineClass("com.example.Sdk")
        .StaticField("Key", JavaType::String)
        .Static("Init", [](const std::string&) {});
    java->MarkSecret("com.example.Sdk", "Key");
    java->MarkSecret("com.example.Sdk", "Init");
    std::vector<std::string> observed;
    java->SetCallObserver(
        [&observed](const JavaCall& call) { observed.push_back(call.ToString()); });
    // Twelve steps of 1/60 s put the game at frame 12 and 0.2 s, which the entries below must
    // carry.
    Frames(12);
    const JavaClass sdk("com.example.Sdk");
    sdk.SetStatic<std::string>("Key", "hunter2");
    sdk.CallStatic("Init", std::string("hunter2"));
    // Joined at once, so this read is in the log, as its third entry, before the log is copied.
    std::thread([&sdk] { sdk.GetStatic<std::string>("Key"); }).join();

    const auto calls = java->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].ToString(), "com.example.Sdk.Key = <secret>");
    EXPECT_EQ(calls[1].ToString(), "com.example.Sdk.Init(<secret>)");
    EXPECT_NEAR(calls[1].gameTime, 12.0 / 60.0, 1e-6);
    EXPECT_EQ(calls[1].frame, 12);
    EXPECT_EQ(calls[2].frame, 12) << "another thread reads the main thread's last time";
    EXPECT_EQ(observed.size(), 3u);
    // Has to follow the size checks, because this read is itself a Java call.
    EXPECT_EQ(sdk.GetStatic<std::string>("Key"), "hunter2") << "stored all the same";
}

}  // namespace
}  // namespace engine::java

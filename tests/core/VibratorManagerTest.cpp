/*
 * Sends haptic levels through VibratorManager to a faked Android and compares the vibrate calls
 * that arrive there. A test first sets the system string or the preference, then creates the
 * manager, triggers a level and reads the record back through Vibrations(). The manager and
 * AndroidTaptic are both reset before and after each test, since their state is reached through
 * static calls and would otherwise leak between tests.
 */
#include "core/VibratorManager.h"

#include <gtest/gtest.h>

#include "core/AndroidTaptic.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SystemInfo.h"
#include "platform/java/FakeAndroid.h"
#include "platform/java/FakeJavaScope.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::java::FakeAndroid;
using engine::java::FakeJavaScope;

class VibratorManagerTest : public enginetest::EngineTest {
  protected:
    // Members are built in declaration order, so the Java fake exists before the Android fake and
    // outlives it.
    FakeJavaScope java;
    FakeAndroid android;

    void SetUp() override {
        VibratorManager::ResetForTests();
        AndroidTaptic::ResetForTests();
    }
    void TearDown() override {
        AndroidTaptic::ResetForTests();
        VibratorManager::ResetForTests();
        EngineTest::TearDown();
    }
    void CreateManager() { Make("Vibrator")->AddComponent<VibratorManager>(); }
    // The argument of every vibrate call, as the fake renders it.
    std::vector<std::string> Vibrations() const {
        std::vector<std::string> out;
        for (const auto& call : java->Calls()) {
            if (call.member == "vibrate") {
                // Only the first argument is kept. For a pattern call on an old system this is the
                // timing array, so a repeat index after it is not compared.
                out.push_back(call.args.empty() ? "()" : call.args[0]);
            }
        }
        return out;
    }
};

struct HapticCase {
    const char* name;
    std::string os;
    int level;
    std::vector<std::string> vibrations;
};

class HapticTable : public VibratorManagerTest, public ::testing::WithParamInterface<HapticCase> {};

TEST_P(HapticTable, LevelToVibratorCall) {
    // The system string is in place before the manager exists, because it decides which form of
    // the call is expected.
    engine::SystemInfo::SetOperatingSystem(GetParam().os);
    CreateManager();
    VibratorManager::Trigger(GetParam().level);
    EXPECT_EQ(Vibrations(), GetParam().vibrations);
}

const std::string kApi33 = "Android OS 13 / API-33 (TP1A)";
const std::string kApi25 = "Android OS 7.1.1 / API-25 (NMF26Q)";

// Waveforms pair times with strengths: success waits 0 ms, plays 20 ms at 40, pauses 20 ms and
// plays 80 ms at 255, and -1 means no repeat. Old systems get bare times that alternate pause and
// pulse, so failure_old pulses for 40, 40, 80 and 20 ms. The API-26 case ends in a blank, which
// must not stop the level from being read as 26, the first with VibrationEffect.
INSTANTIATE_TEST_SUITE_P(
    Cases, HapticTable,
    ::testing::Values(
        HapticCase{"selection", kApi33, 0, {"VibrationEffect.createOneShot(20L, 40)"}},
        HapticCase{"light", kApi33, 1, {"VibrationEffect.createOneShot(20L, 40)"}},
        HapticCase{"medium", kApi33, 2, {"VibrationEffect.createOneShot(40L, 120)"}},
        HapticCase{"heavy", kApi33, 3, {"VibrationEffect.createOneShot(80L, 255)"}},
        HapticCase{"success",
                   kApi33,
                   4,
                   {"VibrationEffect.createWaveform(long[]{0, 20, 20, 80}, int[]{0, 40, 0, "
                    "255}, -1)"}},
        HapticCase{"warning",
                   kApi33,
                   5,
                   {"VibrationEffect.createWaveform(long[]{0, 80, 20, 40}, int[]{0, 255, 0, "
                    "120}, -1)"}},
        HapticCase{"unknown", kApi33, 7, {}}, HapticCase{"medium_old", kApi25, 2, {"40L"}},
        HapticCase{"failure_old", kApi25, 6, {"long[]{0, 40, 20, 40, 20, 80, 20, 20}"}},
        HapticCase{"api_with_blank",
                   "Android OS 8 / API-26 ",
                   1,
                   {"VibrationEffect.createOneShot(20L, 40)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VibratorManagerTest, NothingPlaysBeforeAManagerExistsOrWhenSwitchedOff) {
    VibratorManager::Trigger(1);
    EXPECT_TRUE(Vibrations().empty());
    engine::PlayerPrefs::SetInt("VibratorEnable", 0);
    CreateManager();
    VibratorManager::Trigger(1);
    VibratorManager::UpdateTrigger(0, 0.1f);
    EXPECT_TRUE(Vibrations().empty());
    // Switching on must both store the preference and take effect on the manager that already
    // exists, as the next trigger plays without a new one.
    VibratorManager::OpenVibrator(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("VibratorEnable"), 1);
    VibratorManager::Trigger(1);
    EXPECT_EQ(Vibrations().size(), 1u);
}

TEST_F(VibratorManagerTest, ThrottledCallersShareOneTimestamp) {
    CreateManager();
    Seconds(1.0f);
    VibratorManager::UpdateTrigger(0, 0.1f);
    Seconds(0.05f);
    VibratorManager::UpdateTrigger(0, 0.1f);
    EXPECT_EQ(Vibrations().size(), 1u);
    // The first call plays at 1.00 s, the second is dropped at 1.05 s and the third comes at 1.11
    // s. It plays only because the dropped call left the timestamp alone; had that call renewed
    // it, just 0.06 s would have passed.
    Seconds(0.06f);
    VibratorManager::UpdateTrigger(0, 0.1f);
    EXPECT_EQ(Vibrations().size(), 2u);
}

TEST_F(VibratorManagerTest, DeviceFailuresNeverReachTheGame) {
    CreateManager();
    java->ThrowAlways(FakeAndroid::kVibratorClass, "vibrate", "java.io.IOException: busy");
    EXPECT_NO_THROW(VibratorManager::Trigger(3));
    android.SetVibratorPresent(false);
    // Resetting after each change to the fake device keeps anything remembered about the earlier
    // device from hiding the new condition.
    AndroidTaptic::ResetForTests();
    EXPECT_NO_THROW(VibratorManager::Trigger(4));
    android.SetActivityPresent(false);
    AndroidTaptic::ResetForTests();
    EXPECT_NO_THROW(VibratorManager::Trigger(1));
}

}  // namespace

/*
 * Tries out a scripted Android built on the fake Java runtime, from the current activity to its
 * services, the vibrator, the API level and the country. Tests reach these through ordinary
 * JavaClass and JavaObject calls, change a setting on the fake and read again. The vibration test
 * judges by the runtime's call log instead, since what matters there is the form in which a call
 * arrived.
 */
#include "platform/java/FakeAndroid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/java/CurrentActivity.h"
#include "platform/java/FakeJavaScope.h"
#include "platform/java/JavaClass.h"
#include "platform/java/MissingObjectError.h"

namespace engine::java {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FakeAndroidTest : public ::testing::Test {
  protected:
    // Members are built in the order declared and destroyed in reverse, so the runtime outlives
    // the Android classes registered in it.
    FakeJavaScope java;
    FakeAndroid android;
};

TEST(CurrentActivityTest, WithoutThePlayerClassTheActivityCannotBeHad) {
    // No FakeAndroid stands beside this scope: the runtime answers, but the player class was never
    // registered.
    const FakeJavaScope java;
    try {
        CurrentActivity();
        FAIL() << "read an activity without a player class";
    } catch (const JavaError& error) {
        EXPECT_THAT(error.what(), HasSubstr("com.unity3d.player.UnityPlayer"));
    }
}

TEST_F(FakeAndroidTest, TheCurrentActivityLeadsToItsServices) {
    const JavaObject activity = CurrentActivity();
    EXPECT_EQ(activity, android.Activity());
    EXPECT_EQ(activity.Call<JavaObject>("getSystemService", "vibrator"), android.Vibrator());
    EXPECT_TRUE(activity.Call<JavaObject>("getSystemService", "camera").IsNull());
    EXPECT_EQ(activity.Call<JavaObject>("getApplication"), android.Application());

    // The activity was fetched before this switch, so presence has to be looked up at the time of
    // the call.
    android.SetVibratorPresent(false);
    EXPECT_TRUE(activity.Call<JavaObject>("getSystemService", "vibrator").IsNull());
}

TEST_F(FakeAndroidTest, AMissingActivityReadsNullAndCallsThroughItFail) {
    android.SetActivityPresent(false);
    const JavaObject activity = CurrentActivity();
    EXPECT_TRUE(activity.IsNull());
    EXPECT_THROW(activity.Call<JavaObject>("getApplication"), MissingObjectError);
    // It can still be passed on, as Java's null.
    java->DefineClass("com.custom.pwAds.Utils")
        .Static("AppInstalledAndLaunchable",
                [](const JavaObject& context, const std::string&) { return !context.IsNull(); });
    // The false comes from the handler, which received the null; a refused argument would have
    // thrown instead.
    EXPECT_FALSE(JavaClass("com.custom.pwAds.Utils")
                     .CallStatic<bool>("AppInstalledAndLaunchable", activity, "com.x"));

    android.SetActivityPresent(true);
    EXPECT_EQ(CurrentActivity(), android.Activity());
}

TEST_F(FakeAndroidTest, VibrationsShowWhichFormReachedTheVibrator) {
    const JavaObject vibrator = android.Vibrator();
    const JavaClass effects("android.os.VibrationEffect");
    vibrator.Call("vibrate", effects.CallStatic<JavaObject>("createOneShot", std::int64_t{20},
                                                            std::int32_t{40}));
    // Durations and strengths pair up by index: 0 ms off, 20 ms at 40, 20 ms off, 80 ms at 255.
    // The -1 means no repeat.
    vibrator.Call("vibrate", effects.CallStatic<JavaObject>(
                                 "createWaveform", std::vector<std::int64_t>{0, 20, 20, 80},
                                 std::vector<std::int32_t>{0, 40, 0, 255}, std::int32_t{-1}));
    vibrator.Call("vibrate", std::int64_t{40});
    vibrator.Call("vibrate", std::vector<std::int64_t>{0, 80}, std::int32_t{-1});
    // An int is not widened to the long form. The refused attempt is logged all the same, hence
    // the closing 40 without an L in the list below.
    EXPECT_THROW(vibrator.Call("vibrate", std::int32_t{40}), JavaError);
    // Throws while the effect is being made, so no vibrate call follows and the list below has no
    // entry for it.
    EXPECT_THROW(
        effects.CallStatic<JavaObject>("createOneShot", std::int32_t{20}, std::int32_t{40}),
        JavaError);

    std::vector<std::string> vibrations;
    for (const JavaCall& call : java->Calls()) {
        if (call.member == "vibrate") {
            vibrations.push_back(call.args.empty() ? "" : call.args[0]);
        }
    }
    EXPECT_THAT(vibrations, ElementsAre("VibrationEffect.createOneShot(20L, 40)",
                                        "VibrationEffect.createWaveform(long[]{0, 20, 20, 80}, "
                                        "int[]{0, 40, 0, 255}, -1)",
                                        "40L", "long[]{0, 80}", "40"));
}

TEST_F(FakeAndroidTest, TheApiLevelAndCountryAreSettable) {
    const JavaClass version("android.os.Build$VERSION");
    EXPECT_EQ(version.GetStatic<std::int32_t>("SDK_INT"), FakeAndroid::kDefaultSdkInt);
    android.SetSdkInt(25);
    EXPECT_EQ(version.GetStatic<std::int32_t>("SDK_INT"), 25);

    const auto country = [] {
        return JavaClass("java.util.Locale")
            .CallStatic<JavaObject>("getDefault")
            .Call<std::string>("getCountry");
    };
    EXPECT_EQ(country(), "US");
    // Java's Locale gives an empty string when it has no country, so this must arrive as a normal
    // answer.
    android.SetCountry("");
    EXPECT_EQ(country(), "");
}

TEST_F(FakeAndroidTest, ItsClassesCanBeRemovedOrExtended) {
    java->RemoveClass(FakeAndroid::kVibrationEffectClass);
    EXPECT_THROW(JavaClass("android.os.VibrationEffect"), JavaError);

    // Defining a known name adds to that class, so the activity the fake hands out gains the
    // method.
    java->DefineClass(FakeAndroid::kActivityClass).Method("getPackageName", [] {
        return "com.brindlewick.game";
    });
    EXPECT_EQ(CurrentActivity().Call<std::string>("getPackageName"), "com.brindlewick.game");
}

}  // namespace
}  // namespace engine::java

/*
 * Checks that a fake Java class can be made to throw on demand and that the error reaches the C++
 * caller as a JavaError. SetUp defines one class in the FakeJavaScope, a test scripts a failure
 * for one of its members by name, and Fails() then makes the call and reports whether it threw.
 * The text of the latest error is kept in lastMessage for the tests that compare it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/java/FakeJavaScope.h"
#include "platform/java/JavaClass.h"

namespace engine::java {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;

class ScriptedFailureTest : public ::testing::Test {
  protected:
    void SetUp() override { Define(); }
    // Kept apart from SetUp so that a test can define the class again after Reset().
    void Define() {
        java->DefineClass("com.google.android.gms.ads.identifier.AdvertisingIdClient")
            .Static("getAdvertisingIdInfo", [](const JavaObject&) { return JavaObject(); })
            .StaticField("version", std::int32_t{3});
    }
    bool Fails() const {
        try {
            JavaClass(name).CallStatic<JavaObject>("getAdvertisingIdInfo", JavaObject());
            return false;
        } catch (const JavaError& error) {
            // Written only when the call throws, so after a successful call lastMessage still
            // holds the text of the earlier failure.
            lastMessage = error.what();
            return true;
        }
    }

    // gtest builds a new fixture for each test, so every test gets a scope of its own.
    FakeJavaScope java;
    const std::string name = "com.google.android.gms.ads.identifier.AdvertisingIdClient";

    // Mutable because Fails() is const and still records the message.
    mutable std::string lastMessage;
};

TEST_F(ScriptedFailureTest, ThrowOnceFailsTheNextCallOnly) {
    java->ThrowOnce(name, "getAdvertisingIdInfo", "java.io.IOException: Connection failure");
    EXPECT_TRUE(Fails());
    EXPECT_THAT(lastMessage, StrEq("java.io.IOException: Connection failure"));
    EXPECT_FALSE(Fails());
    EXPECT_FALSE(Fails());
}

TEST_F(ScriptedFailureTest, ThrowAlwaysFailsUntilStopped) {
    java->ThrowAlways(name, "getAdvertisingIdInfo", "java.lang.IllegalStateException: busy");
    EXPECT_TRUE(Fails());
    EXPECT_TRUE(Fails());
    EXPECT_THAT(lastMessage, StrEq("java.lang.IllegalStateException: busy"));
    java->StopThrowing(name, "getAdvertisingIdInfo");
    EXPECT_FALSE(Fails());
}

TEST_F(ScriptedFailureTest, FailedCallsAreLoggedAsMade) {
    java->ThrowOnce(name, "getAdvertisingIdInfo", "java.io.IOException");
    EXPECT_TRUE(Fails());
    EXPECT_FALSE(Fails());
    // The throwing call leaves an entry just like the one that succeeds, with the empty JavaObject
    // argument printed as null.
    EXPECT_THAT(java->CallTexts(), ElementsAre(name + ".getAdvertisingIdInfo(null)",
                                               name + ".getAdvertisingIdInfo(null)"));
}

TEST_F(ScriptedFailureTest, FieldsAndInstanceMethodsCanFailToo) {
    FakeJavaClass info = java->DefineClass("Info");
    info.Method("getId", [] { return "id"; });
    const JavaObject object = info.NewObject();
    // Scripted after NewObject(), so the failure has to reach an instance that already exists.
    info.ThrowOnce("getId", "java.lang.SecurityException");
    // A static field is scripted by its name through the same ThrowOnce() as a method.
    java->ThrowOnce(name, "version", "java.lang.NoSuchFieldError: version");

    EXPECT_THROW(object.Call<std::string>("getId"), JavaError);
    EXPECT_EQ(object.Call<std::string>("getId"), "id");
    EXPECT_THROW(JavaClass(name).GetStatic<std::int32_t>("version"), JavaError);
    EXPECT_EQ(JavaClass(name).GetStatic<std::int32_t>("version"), 3);
}

TEST_F(ScriptedFailureTest, AHandlersOwnJavaErrorReachesTheCaller) {
    java->DefineClass("com.custom.pwAds.Utils")
        .Static("AppInstalledAndLaunchable", [](const JavaObject& activity, const std::string&) {
            // An empty JavaObject tests false. Nothing is scripted here: the handler itself
            // throws, as the Java method would for a null context.
            if (!activity) {
                throw JavaError("java.lang.NullPointerException: context");
            }
            return true;
        });
    EXPECT_THROW(JavaClass("com.custom.pwAds.Utils")
                     .CallStatic<bool>("AppInstalledAndLaunchable", JavaObject(), "com.x"),
                 JavaError);
}

TEST_F(ScriptedFailureTest, AResetForgetsScriptedFailures) {
    java->ThrowAlways(name, "getAdvertisingIdInfo", "java.io.IOException");
    java->Reset();
    Define();
    EXPECT_FALSE(Fails());
}

}  // namespace
}  // namespace engine::java

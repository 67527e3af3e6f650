/*
 * Pins down how C++ code talks to Java classes and objects by name: finding a class, choosing an
 * overload, converting results, reading and writing fields, and handling null. Each test scripts
 * classes into the fake runtime, opens them through JavaClass and calls them. Java types are
 * matched exactly, with no widening between int and long, and a mismatch raises JavaError. Calls
 * through a null or outdated object raise MissingObjectError instead. Members are looked up when
 * they are used, so changes to a class count for handles opened earlier.
 */
#include "platform/java/JavaClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/java/FakeJavaScope.h"
#include "platform/java/MissingObjectError.h"

namespace engine::java {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class JavaClassTest : public ::testing::Test {
  protected:
    FakeJavaScope java;
};

TEST_F(JavaClassTest, AnUnknownClassIsNotFoundByName) {
    try {
        // The constructor does the lookup, so it throws before any member is named.
        JavaClass("com.teskaro.tivrainit.TivraSDKInit");
        FAIL() << "opened an unregistered class";
    } catch (const JavaError& error) {
        EXPECT_THAT(error.what(), HasSubstr("ClassNotFoundException"));
        EXPECT_THAT(error.what(), HasSubstr("com.teskaro.tivrainit.TivraSDKInit"));
    }
}

TEST_F(JavaClassTest, AClassRemovedAfterOpeningFailsItsNextCall) {
    java->DefineClass("a.B").Static("f", [] {});
    const JavaClass b("a.B");
    // An open JavaClass does not keep its class alive; the next call looks it up again and fails.
    java->RemoveClass("a.B");
    EXPECT_THROW(b.CallStatic("f"), JavaError);
}

// The overloads an Android-style API offers side by side; each answers which one ran.
class OverloadTest : public JavaClassTest {
  protected:
    // A handler's C++ parameters form its Java signature: std::string is a String, std::int64_t a
    // long, std::int32_t an int. The order of registration is part of the test. The object form of
    // vibrate precedes the string form, which decides who gets a null. The catch-all forms of
    // loose and log precede the typed ones, so a typed form that wins cannot owe it to coming
    // first.
    void SetUp() override {
        java->DefineClass("t.Api")
            .Static("SetMsgInt", [](const std::string&, std::int32_t) { return "int"; })
            .Static("SetMsgInt", [](const std::string&, std::int64_t) { return "long"; })
            .Static("vibrate", [](std::int64_t) { return "long"; })
            .Static("vibrate",
                    [](const std::vector<std::int64_t>&, std::int32_t) { return "long[],int"; })
            .Static("vibrate", [](const JavaObject&) { return "object"; })
            .Static("vibrate", [](const std::string&) { return "string"; })
            .Static("loose", [](const JavaValue&) { return "any"; })
            .Static("loose", [](double) { return "double"; })
            .StaticAny("log",
                       [](const JavaArgs& args) { return static_cast<std::int32_t>(args.size()); })
            .Static("log", [](const std::string&) { return std::int32_t{-1}; });
        // A real object is needed, as a null would fit the string form as well.
        effect = java->DefineClass("t.Effect").NewObject();
    }
    JavaObject effect;
};

TEST_F(OverloadTest, PicksTheOverloadByArgumentTypes) {
    const JavaClass api("t.Api");
    struct Case {
        std::string method;
        JavaArgs args;
        std::string chosen;
    };
    // In the null row the long form cannot take the argument, while the object and string forms
    // both can; the object form was registered earlier, so it answers. In the loose rows 2.5 is a
    // double and goes to the typed form, but the int 2 is not widened to double and falls to the
    // raw one.
    const Case cases[] = {
        {"SetMsgInt", {"client_time", std::int32_t{1}}, "int"},
        {"SetMsgInt", {"allonline_time", std::int64_t{95}}, "long"},
        {"vibrate", {std::int64_t{40}}, "long"},
        {"vibrate", {std::vector<std::int64_t>{0, 40}, std::int32_t{-1}}, "long[],int"},
        {"vibrate", {effect}, "object"},
        {"vibrate", {"x"}, "string"},
        // Null fits a reference parameter; the earliest fitting overload wins.
        {"vibrate", {JavaValue()}, "object"},
        // A typed overload beats one that takes the raw value.
        {"loose", {2.5}, "double"},
        {"loose", {std::int32_t{2}}, "any"},
    };
    for (const Case& c : cases) {
        // The arguments are already packed in a JavaArgs, so the table goes through CallStaticWith
        // rather than the variadic CallStatic.
        EXPECT_EQ(api.CallStaticWith<std::string>(c.method, c.args), c.chosen)
            << c.method << " with " << c.args.size() << " args";
    }
}

TEST_F(OverloadTest, AnUnlimitedHandlerOnlyCatchesWhatNoTypedOverloadTakes) {
    const JavaClass api("t.Api");
    // One string fits the typed form, which answers -1. The two calls after it fit no typed form
    // and get their argument count back, 3 and 0.
    EXPECT_EQ(api.CallStatic<std::int32_t>("log", "one"), -1);
    EXPECT_EQ(api.CallStatic<std::int32_t>("log", "one", std::int32_t{2}, true), 3);
    EXPECT_EQ(api.CallStatic<std::int32_t>("log"), 0);
}

TEST_F(OverloadTest, ArgumentsNoOverloadTakesAreRejectedWithTheAttemptedSignature) {
    const JavaClass api("t.Api");
    struct Case {
        std::string method;
        JavaArgs args;
        // Built from the types of the arguments passed, not from a declared overload, so the
        // message shows what the caller tried.
        std::string named;
    };
    // The rows fail for different reasons: a wrong primitive, a wrong array element type, a wrong
    // first argument, a double for an integer, and a name that was never defined. The error is the
    // same kind for all of them.
    const Case cases[] = {
        {"vibrate", {std::int32_t{40}}, "vibrate(int)"},  // int never widens to long
        {"vibrate", {std::vector<std::int32_t>{0, 40}, std::int32_t{-1}}, "vibrate(int[], int)"},
        {"vibrate", {std::int64_t{1}, std::int64_t{2}}, "vibrate(long, long)"},
        {"SetMsgInt", {"k", 1.0}, "SetMsgInt(java.lang.String, double)"},
        {"nothing", {}, "nothing()"},
    };
    for (const Case& c : cases) {
        // The try sits inside the loop and ADD_FAILURE does not return, so one accepted row does
        // not hide the rows after it.
        try {
            api.CallStaticWith(c.method, c.args);
            ADD_FAILURE() << c.named << " was accepted";
        } catch (const JavaError& error) {
            EXPECT_THAT(error.what(), HasSubstr("NoSuchMethodError"));
            EXPECT_THAT(error.what(), HasSubstr(c.named));
        }
    }
}

TEST_F(JavaClassTest, ResultsAreReadAsTheirJavaTypeOnly) {
    java->DefineClass("t.R")
        .Static("isReady", [] { return true; })
        .Static("count", [] { return std::int32_t{3}; })
        .Static("nothing", [] { return JavaValue(); });
    const JavaClass r("t.R");
    EXPECT_TRUE(r.CallStatic<bool>("isReady"));
    // The value 3 would fit a long, but the Java type decides, not the number.
    EXPECT_THROW(r.CallStatic<std::int64_t>("count"), JavaError);
    // A null holds no bool, so it is refused rather than read as false.
    EXPECT_THROW(r.CallStatic<bool>("nothing"), JavaError);
    EXPECT_NO_THROW(r.CallStatic("count"));  // a result nobody asked for is dropped
}

TEST_F(JavaClassTest, NullResultsStayNullAndCallsThroughThemAreMissingObjects) {
    java->DefineClass("com.quarlend.commontool.CommonTool")
        .Static("getGAID", [](const JavaObject&) { return JavaValue(); })
        .Static("getInstance", [] { return JavaObject(); });
    const JavaClass tool("com.quarlend.commontool.CommonTool");

    // Both reads get the same Java null: an optional keeps it apart from an empty string, a plain
    // std::string turns it into one.
    EXPECT_EQ(tool.CallStatic<std::optional<std::string>>("getGAID", JavaObject()), std::nullopt);
    EXPECT_EQ(tool.CallStatic<std::string>("getGAID", JavaObject()), "");
    const JavaObject none = tool.CallStatic<JavaObject>("getInstance");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.ToString(), "null");
    // Thrown before anything is logged. The three calls counted below are the two getGAID calls
    // and getInstance.
    EXPECT_THROW(none.Call("isReady"), MissingObjectError);
    EXPECT_THROW(none.Get<std::int32_t>("x"), MissingObjectError);
    // Nothing reached the Java side for the null receiver.
    EXPECT_EQ(java->Calls().size(), 3u);
}

TEST_F(JavaClassTest, StaticFieldsAreFoundByNameAndType) {
    java->DefineClass("com.teskaro.tivrainit.TivraSDKInit")
        .StaticField("AppId", JavaType::Long)
        .StaticField("AppKey", JavaType::String)
        .StaticField("appIn", JavaType::Object);
    const JavaObject application = java->DefineClass("android.app.Application").NewObject();
    const JavaClass tivra("com.teskaro.tivrainit.TivraSDKInit");

    EXPECT_EQ(tivra.GetStatic<std::int64_t>("AppId"), 0);  // a primitive starts at zero
    EXPECT_TRUE(tivra.GetStatic<JavaObject>("appIn").IsNull());
    // Too large for 32 bits, so a value cut down to an int on the way would show in the reads
    // below.
    tivra.SetStatic<std::int64_t>("AppId", 6'000'000'001);
    tivra.SetStatic<std::string>("AppKey", "key");
    tivra.SetStatic("appIn", application);
    EXPECT_EQ(tivra.GetStatic<std::int64_t>("AppId"), 6'000'000'001);
    EXPECT_EQ(tivra.GetStatic<std::string>("AppKey"), "key");
    EXPECT_EQ(tivra.GetStatic<JavaObject>("appIn"), application);
    // Read as a JavaValue, the field keeps its Java type, so it must be compared with a long.
    EXPECT_EQ(tivra.GetStatic<JavaValue>("AppId"), JavaValue(std::int64_t{6'000'000'001}));

    // A long field is not an int field: neither read nor written as one.
    EXPECT_THROW(tivra.SetStatic<std::int32_t>("AppId", 1), JavaError);
    EXPECT_THROW(tivra.GetStatic<std::int32_t>("AppId"), JavaError);
    EXPECT_THROW(tivra.GetStatic<std::string>("AppSecret"), JavaError);
    // The refused int write must have left the old value in place.
    EXPECT_EQ(tivra.GetStatic<std::int64_t>("AppId"), 6'000'000'001);

    // Refused accesses are logged too, which is why the int write, without an L, and the unknown
    // AppSecret appear. A read logs the bare field name, a write adds the value as a Java literal.
    // The object's text comes from ToString, since its identity is not known beforehand.
    EXPECT_THAT(
        java->CallTexts(),
        ElementsAre(
            "com.teskaro.tivrainit.TivraSDKInit.AppId", "com.teskaro.tivrainit.TivraSDKInit.appIn",
            "com.teskaro.tivrainit.TivraSDKInit.AppId = 6000000001L",
            "com.teskaro.tivrainit.TivraSDKInit.AppKey = \"key\"",
            "com.teskaro.tivrainit.TivraSDKInit.appIn = " + application.ToString(),
            "com.teskaro.tivrainit.TivraSDKInit.AppId", "com.teskaro.tivrainit.TivraSDKInit.AppKey",
            "com.teskaro.tivrainit.TivraSDKInit.appIn", "com.teskaro.tivrainit.TivraSDKInit.AppId",
            "com.teskaro.tivrainit.TivraSDKInit.AppId = 1",
            "com.teskaro.tivrainit.TivraSDKInit.AppId",
            "com.teskaro.tivrainit.TivraSDKInit.AppSecret",
            "com.teskaro.tivrainit.TivraSDKInit.AppId"));
}

TEST_F(JavaClassTest, ObjectsHaveIdentityFieldsAndInstanceMethods) {
    FakeJavaClass track = java->DefineClass("com.nuvex.lumox.track.TrackApiHelper");
    const JavaObject helper = track.NewObject();
    // This field is put on the one object, not on the class, so the second object made below does
    // not get it.
    java->DefineField(helper, "region", JavaType::String, "IN");
    // The handler looks the field up on self at each call. That is why getRegion answers VN after
    // the Set further down, with no change to the handler.
    track.StaticField("INSTANCE", helper)
        .MethodAny("getRegion", [](const JavaObject& self, const JavaArgs&) {
            return FakeJavaRuntime::Instance().FieldValue(self, "region");
        });

    const JavaObject instance =
        JavaClass("com.nuvex.lumox.track.TrackApiHelper").GetStatic<JavaObject>("INSTANCE");
    EXPECT_EQ(instance, helper);
    // Equality is identity: two objects of the same class differ.
    EXPECT_NE(instance, track.NewObject());
    EXPECT_EQ(instance.ClassName(), "com.nuvex.lumox.track.TrackApiHelper");
    EXPECT_EQ(instance.Call<std::string>("getRegion"), "IN");
    instance.Set<std::string>("region", "VN");
    EXPECT_EQ(instance.Get<std::string>("region"), "VN");
    EXPECT_EQ(instance.Call<std::string>("getRegion"), "VN");
    EXPECT_THROW(instance.Set<std::int32_t>("region", 1), JavaError);
    EXPECT_THROW(instance.Call("getCountry"), JavaError);
    // Static methods are not instance methods.
    EXPECT_THROW(JavaClass("com.nuvex.lumox.track.TrackApiHelper").CallStatic("getRegion"),
                 JavaError);
}

TEST_F(JavaClassTest, AHandlerMayCallBackIntoTheBridge) {
    FakeJavaClass unit = java->DefineClass("t.Unit");
    // While create runs, its handler makes a second Java call. A runtime that kept a plain lock
    // during handlers would hang here. The class handle is captured by copy, so the stored handler
    // does not depend on the local variable.
    unit.Static("getInstance", [unit] { return unit.NewObject(); }).Static("create", [] {
        return JavaClass("t.Unit").CallStatic<JavaObject>("getInstance");
    });
    EXPECT_FALSE(JavaClass("t.Unit").CallStatic<JavaObject>("create").IsNull());
}

TEST_F(JavaClassTest, ReferencesKeptAcrossAResetFailInsteadOfReachingNewObjects) {
    const JavaObject old = java->DefineClass("t.Old").NewObject();
    java->DefineClass("t.Old").Method("f", [] { return true; });
    // The same class and method are defined again after the reset, so the name cannot give the old
    // reference away. Its identity must, and for that identities may not start over, or old could
    // pass for fresh.
    java->Reset();
    java->DefineClass("t.Old").Method("f", [] { return true; });
    const JavaObject fresh = java->DefineClass("t.Old").NewObject();

    EXPECT_NE(fresh, old);
    EXPECT_THROW(old.Call<bool>("f"), MissingObjectError);
    EXPECT_TRUE(fresh.Call<bool>("f"));
}

}  // namespace
}  // namespace engine::java

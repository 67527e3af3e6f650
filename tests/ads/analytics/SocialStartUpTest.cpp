/*
 * Checks two components against a scripted social SDK. One initialises the SDK and activates the
 * app at the start and on each return from a pause; the other is a test scene that logs in, logs
 * out, pays and shares. The SDK object is shared by the process, so the fixture resets it before
 * and after each test. An initialisation stays pending until CompleteInit(), and answers have to
 * be set before the call that uses them. Results are read from the captured log and the SDK's list
 * of calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/analytics/FBTest.h"
#include "ads/analytics/MyFacebookSDk.h"
#include "platform/engine/LogCapture.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::LogLevel;

class SocialStartUpTest : public enginetest::EngineTest {
  protected:
    SocialStartUpTest() { sdk.Reset(); }
    ~SocialStartUpTest() override { sdk.Reset(); }

    engine::SocialSdk& sdk = engine::SocialSdk::Instance();
    engine::LogCapture log;
};

TEST_F(SocialStartUpTest, TheAppIsActivatedOnceTheInitialisationCompletesAndOnEachReturn) {
    auto* starter = Make("MyFacebookSDk")->AddComponent<MyFacebookSDk>();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "FB没有安装成功"))
        << "the first start is still running";
    EXPECT_EQ(sdk.activateCount(), 0);
    EXPECT_EQ(starter->gameObject().scene(), &runtime->persistentScene());

    runtime->SimulatePause(true);
    runtime->SimulatePause(false);
    EXPECT_EQ(sdk.initCount(), 2) << "back before the first completed: initialise again";
    // One completion answers both pending initialisations, so the count goes from 0 to 2.
    sdk.CompleteInit(true);
    EXPECT_EQ(sdk.activateCount(), 2) << "each initialisation activates once";

    runtime->SimulatePause(true);
    EXPECT_EQ(sdk.activateCount(), 2) << "going away sends nothing";
    // The SDK is initialised by now, so the return activates directly: the activations go up to 3
    // while the initialisations stay at 2.
    runtime->SimulatePause(false);
    EXPECT_EQ(sdk.activateCount(), 3);
    EXPECT_EQ(sdk.initCount(), 2);
}

TEST_F(SocialStartUpTest, AnSdkInitialisedAlreadyIsActivatedAtOnce) {
    // Initialised with an empty callback, so the activation counted below comes from the component
    // and not from this call.
    sdk.Init({});
    sdk.CompleteInit(true);
    Make("MyFacebookSDk")->AddComponent<MyFacebookSDk>();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "FB安装成功！"));
    EXPECT_EQ(sdk.activateCount(), 1);
}

class FBTestSceneTest : public SocialStartUpTest {
  protected:
    FBTest* MakeScene() {
        engine::GameObject* object = Make("FBTest");
        // Kept inactive until both fields are set, so that the component's start-up code does not
        // run with an empty label or button.
        object->SetActive(false);
        auto* scene = object->AddComponent<FBTest>();
        scene->logText = Make("Log")->AddComponent<engine::Text>();
        scene->loginButton = Make("Login")->AddComponent<engine::Button>();
        object->SetActive(true);
        Frames(1);
        return scene;
    }
};

TEST_F(FBTestSceneTest, ItsLabelMirrorsTheLogAndTheInitialisationReportsTheAppId) {
    FBTest* scene = MakeScene();
    // Set before the completion, because the id is read and logged at that moment.
    sdk.SetAppId("4242");
    sdk.CompleteInit(true);
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Init Ok, AppId: 4242"));
    EXPECT_EQ(sdk.activateCount(), 1);
    EXPECT_THAT(scene->logText->text(), ::testing::HasSubstr("Init Ok, AppId: 4242\n ___"));
}

TEST_F(FBTestSceneTest, LoginLogoutPayAndShareReportWhatTheSdkAnswered) {
    FBTest* scene = MakeScene();
    // The answer holds an error text, a cancelled flag and a token. This first login goes through
    // the button, which shows that the scene connected it; the later ones call Login() directly.
    sdk.SetLoginAnswer({"", true, std::nullopt});
    scene->loginButton->onClick().Invoke();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "User cancelled login"));
    EXPECT_THAT(sdk.log().Texts(),
                ::testing::Contains("LogInWithReadPermissions(public_profile, email)"));

    sdk.SetLoginAnswer({"", false, engine::SocialAccessToken{"user-1", {"email"}, false}});
    scene->Login();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "user-1"));
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "email"));
    // The login above left a valid session, so a second call only says so.
    scene->Login();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "You have logined!"));

    sdk.SetLogOutFails(true);
    scene->Logout();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Logout Failed"));
    sdk.SetLogOutFails(false);
    scene->Logout();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Logout Successfully"));

    // Here a token is set directly after the logout, not gained by logging in. Login() then asks
    // for the login status, and its answer decides between the success line and the error line.
    sdk.SetAccessToken(engine::SocialAccessToken{"user-2", {}, false});
    sdk.SetLoginStatusAnswer({"", false, engine::SocialAccessToken{"user-2", {}, false}});
    scene->Login();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Success: user-2")) << "a stored token asks for status";
    sdk.SetLoginStatusAnswer({"expired session", false, std::nullopt});
    scene->Login();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Error: expired session"));

    sdk.SetPayAnswer({"", false, "{\"status\":\"completed\"}", ""});
    scene->Pay();
    EXPECT_THAT(sdk.log().Texts(), ::testing::Contains("CanvasPay(diamond, purchaseitem, 1)"));
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Pay result: {\"status\":\"completed\"}"));

    // A cancelled share is reported as an error, and the text after the colon is empty because the
    // answer has none.
    sdk.SetShareAnswer({"", true, "", ""});
    scene->Share();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "ShareLink Error: "));
    // A post id in the answer is logged as it is; the answer below, with neither error nor id,
    // gets the general success line.
    sdk.SetShareAnswer({"", false, "", "post-9"});
    scene->Share();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "post-9"));
    sdk.SetShareAnswer({});
    scene->Share();
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "ShareLink success!"));
    EXPECT_THAT(sdk.log().Texts(),
                ::testing::Contains("ShareLink(https://developers.facebook.com/, \"\", \"\")"));
}

}  // namespace

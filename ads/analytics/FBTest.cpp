/*
 * Exercises the social SDK and reports each outcome through the engine log. Start mirrors that log
 * into a label, so the results of Login, Logout, Pay and Share become visible on screen without
 * those methods touching the label. Mirrored lines reach Append through a main-thread relay.
 * OnDestroy removes the mirror again.
 */
#include "ads/analytics/FBTest.h"

#include "ads/MainThreadRelay.h"
#include "ads/analytics/MyFacebookSDk.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/sdk/SocialSdk.h"

namespace {

engine::SocialSdk& Sdk() {
    return engine::SocialSdk::Instance();
}

}  // namespace

// The mirror id and its flag are not copied: a copy that took them would remove the original's
// mirror when destroyed.
FBTest::FBTest(const FBTest& other)
    : engine::Component(other),
      logText(other.logText),
      loginButton(other.loginButton),
      shareUrl(other.shareUrl) {}

void FBTest::Awake() {
    // The completion captures nothing and asks the SDK for its state, so it does not depend on
    // this component still existing.
    Sdk().Init([] {
        engine::SocialSdk& sdk = engine::SocialSdk::Instance();
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
            engine::Debug::Log("Init Ok, AppId: " + sdk.AppId());
        } else {
            engine::Debug::Log("Failed to Initialize the Facebook SDK");
        }
    });
    engine::DontDestroyOnLoad(gameObject());
}

void FBTest::Start() {
    if (engine::Text* label = logText.get()) {
        label->setText("");
    }
    // Lines may be logged on any thread; the label is written on the main thread.
    const MainThreadRelay<FBTest> relay(*this);
    mirror_ = engine::Debug::AddMirror([relay](engine::LogLevel, std::string_view line) {
        // The line arrives as a view, so the closure takes its own copy of the text, which must
        // outlive this call.
        relay.Run([text = std::string(line)](FBTest& test) { test.Append(text); });
    });
    mirrored_ = true;
    if (engine::Button* login = loginButton.get()) {
        login->onClick().AddListener(engine::Delegate<void()>::Bind(this, &FBTest::Login));
    }
}

void FBTest::OnDestroy() {
    // Without Start there is no mirror, and mirror_ still holds its default instead of an id from
    // AddMirror.
    if (mirrored_) {
        engine::Debug::RemoveMirror(mirror_);
        mirrored_ = false;
    }
}

// Must not log: the mirror would send that line back here, and every append would cause another.
// The separator follows each line, so "a" then "b" gives "a", " ___b" and " ___" on three rows.
void FBTest::Append(const std::string& line) {
    if (engine::Text* label = logText.get()) {
        label->setText(label->text() + line + "\n ___");
    }
}

void FBTest::OnApplicationPause(bool paused) {
    if (!paused) {
        MyFacebookSDk::InitializeOrActivate();
    }
}

// Takes one of three paths: already logged in ends here, an unexpired token only has its login
// status queried, and anything else opens a login asking for read permissions.
void FBTest::Login() {
    engine::SocialSdk& sdk = Sdk();
    if (sdk.IsLoggedIn()) {
        engine::Debug::Log("You have logined!");
        return;
    }
    if (const auto token = sdk.CurrentAccessToken(); token && !token->expired) {
        sdk.GetLoginStatus([](const engine::SocialLoginResult& result) {
            if (!result.error.empty()) {
                engine::Debug::Log("Error: " + result.error);
            } else if (!result.accessToken) {
                engine::Debug::Log("Failure: Access Token could not be retrieved");
            } else {
                engine::Debug::Log("Success: " + result.accessToken->userId);
            }
        });
        return;
    }
    // The result argument is ignored; the outcome is read from the SDK's own state, and a login
    // counts only when a token is present as well.
    sdk.LogInWithReadPermissions({"public_profile", "email"}, [](const engine::SocialLoginResult&) {
        engine::SocialSdk& social = engine::SocialSdk::Instance();
        const auto token = social.CurrentAccessToken();
        if (!social.IsLoggedIn() || !token) {
            engine::Debug::Log("User cancelled login");
            return;
        }
        engine::Debug::Log(token->userId);
        for (const std::string& permission : token->permissions) {
            engine::Debug::Log(permission);
        }
    });
}

void FBTest::Logout() {
    Sdk().LogOut();
    // The state is read again after LogOut, so the message reports what the SDK says at that
    // moment.
    engine::Debug::Log(Sdk().IsLoggedIn() ? "Logout Failed" : "Logout Successfully");
}

void FBTest::Pay() {
    // The error is tested before the cancel flag, so a result carrying both is logged as an error.
    Sdk().CanvasPay("diamond", "purchaseitem", 1, [](const engine::SocialResult& result) {
        if (!result.error.empty()) {
            engine::Debug::Log("Pay Error: " + result.error);
        } else if (result.cancelled) {
            engine::Debug::Log("Pay cancelled");
        } else {
            engine::Debug::Log("Pay result: " + result.rawResult);
        }
    });
}

void FBTest::Share() {
    Sdk().ShareLink(shareUrl, "", "", [](const engine::SocialResult& result) {
        if (result.cancelled || !result.error.empty()) {
            engine::Debug::Log("ShareLink Error: " + result.error);
        } else if (!result.postId.empty()) {
            engine::Debug::Log(result.postId);
        } else {
            engine::Debug::Log("ShareLink success!");
        }
    });
}

#pragma once
// The social SDK: initialisation and app activation (its install and retention statistics),
// app events ("Ad_click", "Ad_show", "Ad_complete", "Level_up" ...), and the login, payment
// and share calls of the test scene. A recording stand-in: process-wide, lock-protected,
// callable from any thread, every call logged in order with its game time. The SDK's side is
// played by tests: the initialisation completes when CompleteInit says so (or on its own, a
// few frames later, once SetAutoInit is on), and the answers to login, payment and share are
// scripted. Completions run through the delivery (the main thread by default). Reset() between
// tests.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/NamedEvent.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/SdkCallbackDispatcher.h"
#include "platform/sdk/SocialTypes.h"

namespace engine {

class Runtime;

class SocialSdk {
  public:
    using InitCallback = std::function<void()>;
    using LoginCallback = std::function<void(const SocialLoginResult&)>;
    using ResultCallback = std::function<void(const SocialResult&)>;

    static SocialSdk& Instance();

    // ---- what the game calls ----

    bool IsInitialized() const;
    // Starts the initialisation; `onComplete` runs when it ends, successfully or not.
    void Init(InitCallback onComplete);
    void ActivateApp();
    void LogAppEvent(std::string name, std::optional<float> valueToSum = std::nullopt,
                     NamedEvent::Parameters parameters = {});
    std::string AppId() const;

    bool IsLoggedIn() const;
    std::optional<SocialAccessToken> CurrentAccessToken() const;
    void LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback callback);
    void GetLoginStatus(LoginCallback callback);
    void LogOut();
    void CanvasPay(std::string product, std::string action, int quantity, ResultCallback callback);
    void ShareLink(std::string url, std::string title, std::string description,
                   ResultCallback callback);

    // ---- the SDK's side ----

    // Ends every pending initialisation: initialised when `ok`, then each completion runs.
    void CompleteInit(bool ok);
    // From now on an initialisation ends by itself, successfully, `frames` frames after it
    // starts in the attached engine.
    void SetAutoInit(int frames);
    void AttachTo(Runtime& runtime) { dispatcher_.AttachTo(runtime); }
    void SetAppId(std::string appId);
    // The token of a previous login; a login that succeeds stores its own and logs the user in.
    void SetAccessToken(std::optional<SocialAccessToken> token);
    void SetLoggedIn(bool loggedIn);
    void SetLoginAnswer(SocialLoginResult answer);
    void SetLoginStatusAnswer(SocialLoginResult answer);
    // Whether LogOut leaves the user logged in (a failing logout).
    void SetLogOutFails(bool fails);
    void SetPayAnswer(SocialResult answer);
    void SetShareAnswer(SocialResult answer);
    void SetDelivery(SdkDelivery delivery) { dispatcher_.SetDelivery(delivery); }
    std::size_t Pump() { return dispatcher_.Pump(); }
    void WaitIdle() { dispatcher_.WaitIdle(); }

    // ---- what happened ----

    SdkCallLog& log() { return log_; }
    std::vector<NamedEvent> AppEvents() const;
    std::vector<std::string> AppEventTexts() const;
    int initCount() const;
    int activateCount() const;
    std::size_t pendingInitCount() const;
    void Reset();

  private:
    SocialSdk() : dispatcher_("SocialSdk", SdkDelivery::MainThread) {}

    mutable std::mutex mutex_;
    std::vector<NamedEvent> events_;
    bool initialized_ = false;
    std::vector<InitCallback> pendingInits_;
    std::optional<int> autoInitFrames_;
    int initCount_ = 0;
    int activateCount_ = 0;
    std::string appId_ = "1234567890";
    std::optional<SocialAccessToken> token_;
    bool loggedIn_ = false;
    SocialLoginResult loginAnswer_{"", true, std::nullopt};
    SocialLoginResult loginStatusAnswer_{"", false, std::nullopt};
    bool logOutFails_ = false;
    SocialResult payAnswer_;
    SocialResult shareAnswer_;
    SdkCallLog log_;
    SdkCallbackDispatcher dispatcher_;
};

}  // namespace engine

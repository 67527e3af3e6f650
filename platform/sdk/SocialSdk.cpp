/*
 * Plays the social SDK from scripted state: a request is logged, its answer is copied under the
 * lock, and the callback is handed to the dispatcher. Initialisations instead queue up until
 * CompleteInit ends them all together. The object's mutex is never held while the log or the
 * dispatcher is called, so log observers and callbacks may call back into this class. No request
 * checks whether initialisation has finished; events logged before it are recorded just the same.
 */
#include "platform/sdk/SocialSdk.h"

#include <fmt/format.h>

namespace engine {
namespace {

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : ", ") + item;
    }
    return out;
}

}  // namespace

// Built on first use, which the language makes thread-safe. The dispatcher is the last member and
// so is destroyed first, while the log and mutex its jobs may use still exist.
SocialSdk& SocialSdk::Instance() {
    static SocialSdk sdk;
    return sdk;
}

bool SocialSdk::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

// An Init made after initialisation has already succeeded is queued like the first and also waits
// for a CompleteInit.
void SocialSdk::Init(InitCallback onComplete) {
    log_.Append("Init()");
    std::optional<int> autoFrames;
    {
        std::lock_guard lock(mutex_);
        ++initCount_;
        pendingInits_.push_back(std::move(onComplete));
        autoFrames = autoInitFrames_;
    }
    if (autoFrames) {
        // The timer ends whatever is pending when it fires, not just this request. With two Inits
        // in a row, the first timer completes both and the second finds an empty list, yet still
        // logs its completion line.
        dispatcher_.DeliverAfterFrames(*autoFrames, [this] { CompleteInit(true); });
    }
}

void SocialSdk::ActivateApp() {
    log_.Append("ActivateApp()");
    std::lock_guard lock(mutex_);
    ++activateCount_;
}

void SocialSdk::LogAppEvent(std::string name, std::optional<float> valueToSum,
                            NamedEvent::Parameters parameters) {
    NamedEvent event{std::move(name), valueToSum, std::move(parameters)};
    // The text is built before the event is moved into the list.
    log_.Append("LogAppEvent(" + event.Text() + ")");
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

std::string SocialSdk::AppId() const {
    std::lock_guard lock(mutex_);
    return appId_;
}

bool SocialSdk::IsLoggedIn() const {
    std::lock_guard lock(mutex_);
    return loggedIn_;
}

std::optional<SocialAccessToken> SocialSdk::CurrentAccessToken() const {
    std::lock_guard lock(mutex_);
    return token_;
}

void SocialSdk::LogInWithReadPermissions(std::vector<std::string> permissions,
                                         LoginCallback callback) {
    // Permissions are joined in the order given: "email" and "friends" are logged as "email,
    // friends".
    log_.Append("LogInWithReadPermissions(" + Joined(permissions) + ")");
    SocialLoginResult answer;
    {
        std::lock_guard lock(mutex_);
        answer = loginAnswer_;
        // A login counts only with a token, no error and no cancellation. The initial answer is a
        // cancelled one, so until a test scripts another, a login changes no state.
        if (answer.accessToken && answer.error.empty() && !answer.cancelled) {
            token_ = answer.accessToken;
            loggedIn_ = true;
        }
    }
    // Token and login flag are already updated when the callback runs. The answer is captured by
    // value, so scripting a new one meanwhile does not alter this one.
    dispatcher_.Deliver([callback = std::move(callback), answer] {
        if (callback) {
            callback(answer);
        }
    });
}

// Only reports the scripted answer; a token in it is not stored and the login flag stays as it
// was.
void SocialSdk::GetLoginStatus(LoginCallback callback) {
    log_.Append("GetLoginStatus()");
    SocialLoginResult answer;
    {
        std::lock_guard lock(mutex_);
        answer = loginStatusAnswer_;
    }
    dispatcher_.Deliver([callback = std::move(callback), answer] {
        if (callback) {
            callback(answer);
        }
    });
}

void SocialSdk::LogOut() {
    log_.Append("LogOut()");
    std::lock_guard lock(mutex_);
    // A failing logout is still logged but keeps both the token and the flag.
    if (!logOutFails_) {
        token_.reset();
        loggedIn_ = false;
    }
}

// Hands back the scripted result whatever the product or quantity; the arguments reach only the
// log.
void SocialSdk::CanvasPay(std::string product, std::string action, int quantity,
                          ResultCallback callback) {
    log_.Append(fmt::format("CanvasPay({}, {}, {})", product, action, quantity));
    SocialResult answer;
    {
        std::lock_guard lock(mutex_);
        answer = payAnswer_;
    }
    dispatcher_.Deliver([callback = std::move(callback), answer] {
        if (callback) {
            callback(answer);
        }
    });
}

void SocialSdk::ShareLink(std::string url, std::string title, std::string description,
                          ResultCallback callback) {
    log_.Append(fmt::format("ShareLink({}, \"{}\", \"{}\")", url, title, description));
    SocialResult answer;
    {
        std::lock_guard lock(mutex_);
        answer = shareAnswer_;
    }
    dispatcher_.Deliver([callback = std::move(callback), answer] {
        if (callback) {
            callback(answer);
        }
    });
}

// Reached from a test or from an Init timer. Under Deferred delivery a timed completion is held
// twice, first this call and then the completions, and a single Pump runs both.
void SocialSdk::CompleteInit(bool ok) {
    std::vector<InitCallback> completions;
    {
        std::lock_guard lock(mutex_);
        // Once true it stays true until Reset, so a later failed initialisation does not undo an
        // earlier success.
        initialized_ = initialized_ || ok;
        // Emptying the list here ensures that each completion runs once, and that an Init made
        // from inside a completion waits for the next round.
        completions.swap(pendingInits_);
    }
    // IsInitialized may already be true before the completions run, because only this part goes
    // through the delivery. The log line therefore marks when they run.
    dispatcher_.Deliver([this, ok, completions = std::move(completions)] {
        log_.Append(ok ? "<- InitComplete(ok)" : "<- InitComplete(failed)");
        for (const InitCallback& completion : completions) {
            if (completion) {
                completion();
            }
        }
    });
}

// Read when Init is called, so requests already pending get no timer of their own.
void SocialSdk::SetAutoInit(int frames) {
    std::lock_guard lock(mutex_);
    autoInitFrames_ = frames;
}

void SocialSdk::SetAppId(std::string appId) {
    std::lock_guard lock(mutex_);
    appId_ = std::move(appId);
}

// Leaves the login flag alone, just as SetLoggedIn leaves the token, so a test can set up a stored
// token with the user logged out.
void SocialSdk::SetAccessToken(std::optional<SocialAccessToken> token) {
    std::lock_guard lock(mutex_);
    token_ = std::move(token);
}

void SocialSdk::SetLoggedIn(bool loggedIn) {
    std::lock_guard lock(mutex_);
    loggedIn_ = loggedIn;
}

void SocialSdk::SetLoginAnswer(SocialLoginResult answer) {
    std::lock_guard lock(mutex_);
    loginAnswer_ = std::move(answer);
}

void SocialSdk::SetLoginStatusAnswer(SocialLoginResult answer) {
    std::lock_guard lock(mutex_);
    loginStatusAnswer_ = std::move(answer);
}

void SocialSdk::SetLogOutFails(bool fails) {
    std::lock_guard lock(mutex_);
    logOutFails_ = fails;
}

void SocialSdk::SetPayAnswer(SocialResult answer) {
    std::lock_guard lock(mutex_);
    payAnswer_ = std::move(answer);
}

void SocialSdk::SetShareAnswer(SocialResult answer) {
    std::lock_guard lock(mutex_);
    shareAnswer_ = std::move(answer);
}

std::vector<NamedEvent> SocialSdk::AppEvents() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> SocialSdk::AppEventTexts() const {
    std::vector<std::string> out;
    // Walks a copy of the events, so the lock is not held while the text is built.
    for (const NamedEvent& event : AppEvents()) {
        out.push_back(event.Text());
    }
    return out;
}

int SocialSdk::initCount() const {
    std::lock_guard lock(mutex_);
    return initCount_;
}

int SocialSdk::activateCount() const {
    std::lock_guard lock(mutex_);
    return activateCount_;
}

std::size_t SocialSdk::pendingInitCount() const {
    std::lock_guard lock(mutex_);
    return pendingInits_.size();
}

void SocialSdk::Reset() {
    // Comes first and without the mutex: it waits for worker jobs, which may need that mutex, and
    // drops timed completions. It also detaches the engine, so AttachTo is needed again before
    // timers count.
    dispatcher_.Reset(SdkDelivery::MainThread);
    // Cleared after the wait, so lines logged by the last worker jobs go too.
    log_.Clear();
    log_.SetObserver(nullptr);
    std::lock_guard lock(mutex_);
    events_.clear();
    initialized_ = false;
    pendingInits_.clear();
    autoInitFrames_.reset();
    initCount_ = 0;
    activateCount_ = 0;
    // From here on the values repeat the member initialisers in the class; change both together so
    // a reset object matches a new one.
    appId_ = "1234567890";
    token_.reset();
    loggedIn_ = false;
    loginAnswer_ = SocialLoginResult{"", true, std::nullopt};
    loginStatusAnswer_ = SocialLoginResult{};
    logOutFails_ = false;
    payAnswer_ = SocialResult{};
    shareAnswer_ = SocialResult{};
}

}  // namespace engine

/*
 * Shows live ad timers and pacing values to testers and offers buttons that try out the ads. The
 * ad managers reach it through AdTimerOverlay::instance, which Awake sets, and push times into it,
 * while Update advances the interstitial and banner clocks itself. Pacing labels are filled when
 * the panel opens, by comparing BaseAdsManager's current values with the two sets received through
 * initData and initRemoteData.
 */
#include "ads/DebugManager.h"

#include "ads/BaseAdsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/math/Color.h"

namespace {

constexpr float kRewardHighlightSeconds = 2.0f;

std::string OneDecimal(float value) {
    return engine::Format::Fixed(value, 1);
}

}  // namespace

void DebugManager::Awake() {
    // The first overlay keeps the role: a later copy destroys its own object without touching
    // instance, so the running clocks and history carry on.
    if (AdTimerOverlay* live = instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void DebugManager::Start() {
    if (engine::Application::isDevelopmentBuild()) {
        if (engine::GameObject* open = button.get()) {
            open->SetActive(true);
        }
    }
    timeQueue.clear();
}

void DebugManager::Update() {
    const float dt = engine::Time::deltaTime();
    interTime += dt;
    SetText(Inter_time, OneDecimal(interTime));
    // The history text is rebuilt only after setBannerTime has added an interval, not on every
    // frame. Intervals of 30 and 12.5 seconds read "30.0__12.5__", oldest first.
    if (trigger) {
        trigger = false;
        std::string history;
        for (const float interval : timeQueue) {
            history += OneDecimal(interval) + "__";
        }
        SetText(Banner_hist, history);
    }
    bannertime += dt;
    SetText(Banner_time, OneDecimal(bannertime));
}

void DebugManager::initData(const PacingValues& num) {
    AfkDefault = num[0];
    FDefault = num[1];
    InterDefault = num[2];
}

void DebugManager::initRemoteData(const PacingValues& num) {
    AfkRemote = num[0];
    FRemote = num[1];
    InterRemote = num[2];
}

void DebugManager::setInterTime() {
    interTime = 0.0f;
    engine::Debug::Log("InterTime");
}

void DebugManager::updateAFKTimeInterval(float timeafk) {
    afkTime = timeafk;
    SetText(Afk_time, OneDecimal(afkTime));
}

void DebugManager::updateForceTimeInterval(float time) {
    forceTime = time;
    SetText(F_time, OneDecimal(forceTime));
}

void DebugManager::resetForceTime() {
    forceTime = 0.0f;
    SetText(F_time, OneDecimal(forceTime));
}

void DebugManager::setBannerTime() {
    // The interval must be stored before the clock restarts, or every entry would be zero.
    timeQueue.push_back(bannertime);
    bannertime = 0.0f;
    trigger = true;
    if (timeQueue.size() > kBannerHistory) {
        timeQueue.pop_front();
    }
}

// ---- buttons ----

void DebugManager::onClickDebugPanel() {
    engine::GameObject* panel = debugPanel.get();
    if (!panel) {
        return;
    }
    if (panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    // The labels are a snapshot: a pacing value that changes while the panel is open shows only
    // after it is closed and opened again.
    RefreshPacingLabels();
    RefreshProviderLabel();
    panel->SetActive(true);
}

void DebugManager::RefreshPacingLabels() {
    ShowRow({BaseAdsManager::AFK_ADS, AfkRemote, AfkDefault, &AfkAB, afkab.get(), afkremote.get(),
             afkdefault.get()});
    ShowRow({BaseAdsManager::FORCE_ADS, FRemote, FDefault, &FAB, fab.get(), fremote.get(),
             fdefault.get()});
    ShowRow({BaseAdsManager::INTER_ADS, InterRemote, InterDefault, &InterAB, interab.get(),
             interremote.get(), interdefault.get()});
}

// Exactly one label of the row shows a number: the remote default, else the built-in default,
// else the value as an A/B value.
void DebugManager::ShowRow(const PacingRow& row) {
    const auto set = [](engine::Text* label, const std::string& text) {
        if (label) {
            label->setText(text);
        }
    };
    std::string ab = "-";
    std::string remote = "-";
    std::string builtIn = "-";
    // The remote default is tested first, so it wins when both match. With the base manager's
    // sets, a forced period of 60 equals both and goes to the remote label, an interstitial gap of
    // 25 goes to the built-in label because the remote one is 50, and an idle time of 20 matches
    // neither 15 and shows as the A/B value.
    if (row.value == row.remote) {
        remote = engine::Format::Shortest(row.remote);
    } else if (row.value == row.builtIn) {
        builtIn = engine::Format::Shortest(row.builtIn);
    } else {
        *row.abValue = row.value;
        ab = engine::Format::Shortest(row.value);
    }
    set(row.abLabel, ab);
    set(row.remoteLabel, remote);
    set(row.defaultLabel, builtIn);
}

void DebugManager::RefreshProviderLabel() {
    if (engine::Find("ToponAdsManager")) {
        SetText(AdsProvider, "Topon");
    }
    // Checked last, so "MAX" stands if both objects exist. With neither found, the label keeps its
    // old text.
    if (engine::Find("MAXAdsManager")) {
        SetText(AdsProvider, "MAX");
    }
}

void DebugManager::onClickFps() {
    if (engine::GameObject* counter = fps.get()) {
        counter->SetActive(!counter->activeSelf());
    }
}

void DebugManager::showReward() {
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::Test, BaseAdsManager::RewardCallback::Owned(*this, [this] {
            // This runs only when the reward is granted, so the yellow label tells the tester that
            // the callback arrived.
            if (engine::Text* label = reward.get()) {
                label->setColor(engine::Color::yellow());
            }
            Invoke("ResetRewardColor", kRewardHighlightSeconds, [this] {
                // The label is fetched again because it may have gone during the delay.
                if (engine::Text* label = reward.get()) {
                    label->setColor(engine::Color::white());
                }
            });
        }));
}

void DebugManager::test() {
    BaseAdsManager::INSTANCE().showForceInterstitial();
}

void DebugManager::SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.get()) {
        shown->setText(text);
    }
}

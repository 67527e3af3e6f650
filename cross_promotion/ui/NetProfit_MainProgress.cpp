/*
 * Draws the row of points boxes from the server's state and turns taps into a popup or a hint.
 * Awake collects the boxes into parallel lists, and each OnEnable reloads the state, draws it with
 * Apply and rebinds the taps with BindClicks. A tap on the current box offers an advertisement
 * once its levels are played; other taps show what is still required. After a watched
 * advertisement the result is reported, the state read again, and the row and the open popup
 * updated. A sequence number shared by both reload paths stops an older reload from drawing over a
 * newer one.
 */
#include "cross_promotion/ui/NetProfit_MainProgress.h"

#include <algorithm>
#include <string>
#include <utility>

#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/ui/NetProfitMessagePanel.h"
#include "cross_promotion/ui/NetProfit_UserBox.h"
#include "platform/async/Delay.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace CrossPromotion {

namespace {

constexpr engine::Color kOpenedColor{0.4f, 0.4f, 0.4f, 1.0f};

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.get()) {
        live->SetActive(active);
    }
}

struct AdCount {
    int watched = 0;
    int need = 0;
};

// The advertisements of the next box: need at least 0, watched limited to 0 … need.
AdCount AdsOf(const UserBoxInfo& info) {
    // The lower limit of 0 also keeps the clamp valid, as its upper bound must not lie below its
    // lower one. 5 watched of 3 becomes 3 of 3, and a negative need becomes 0 of 0.
    const int need = std::max(0, info.nextBoxNeedAdTimes);
    return {std::clamp(info.nextBoxAdTimes, 0, need), need};
}

std::string Counter(int done, int need) {
    return std::to_string(done) + "/" + std::to_string(need);
}

// Waits 200 ms of real time between the report and the reload, as the server counts.
constexpr double kReportSettleSeconds = 0.2;

}  // namespace

void NetProfit_MainProgress::Awake() {
    Bind();
}

void NetProfit_MainProgress::OnEnable() {
    RefreshUserBoxInfo().BindTo(*this).Forget();
}

// ---- binding ----

void NetProfit_MainProgress::Bind() {
    // Boxes set in the editor win; otherwise they are collected from the children, inactive ones
    // included.
    if (userBoxes.empty()) {
        for (UI::NetProfit_UserBox* box :
             gameObject().GetComponentsInChildren<UI::NetProfit_UserBox>(true)) {
            userBoxes.emplace_back(box);
        }
    }
    // Dead handles must go first, since the loop below dereferences each one.
    std::erase_if(userBoxes, [](const engine::Handle<UI::NetProfit_UserBox>& box) { return !box; });
    if (userBoxes.empty()) {
        return;
    }
    // Index i means the same box in all these lists, so a part is added even when the box lacks
    // it, and users check each handle. The lists are appended to, so a second Bind would enter
    // every box twice.
    for (const engine::Handle<UI::NetProfit_UserBox>& handle : userBoxes) {
        UI::NetProfit_UserBox& box = *handle;
        box.FindParts();
        _boxButtons.push_back(box.button);
        _boxTexts.push_back(box.progressText);
        _boxGotMarks.push_back(box.gotMark);
        _mainIcons.push_back(box.mainIcon);
        _unlockLights.push_back(box.unlockLightBG);
        _progressIcons.push_back(box.progressIcon);
        _containers.push_back(box.progressTextContainer);
    }
    // A neutral look until the first state arrives; it also stays if that read fails, because
    // Apply then draws nothing.
    for (int i = 0; i < boxCount(); ++i) {
        SetButton(i, false);
        if (engine::Text* text = _boxTexts[i].get()) {
            text->setText("-/-");
        }
        SetActive(_containers[i], false);
        SetActive(_boxGotMarks[i], false);
        if (engine::Image* icon = _mainIcons[i].get()) {
            icon->setColor(engine::Color::white());
        }
        SetActive(_unlockLights[i], false);
    }
}

void NetProfit_MainProgress::SetButton(int index, bool enabled) {
    if (engine::Button* button = _boxButtons[index].get()) {
        button->setEnabled(enabled);
    }
}

// The server may count more opened boxes than this row has, so the count is limited to the row.
int NetProfit_MainProgress::Opened(const UserBoxInfo& info) const {
    return std::clamp(info.openBoxTimes, 0, boxCount());
}

// The index of the box in progress. In a row of 3, one opened box gives 1, and three opened give
// 2, the last index. An empty row gives 0, which is no valid index, so callers check the box count
// first.
int NetProfit_MainProgress::Current(const UserBoxInfo& info) const {
    return std::clamp(Opened(info), 0, std::max(0, boxCount() - 1));
}

// Levels come before advertisements: 2 of 5 levels gives the level stage with 2/5, while 5 of 5
// levels and 1 of 3 advertisements gives the advertisement stage with 1/3.
NetProfit_MainProgress::Stage NetProfit_MainProgress::StageOf(const UserBoxInfo& info) {
    if (info.nextBoxGameTimes < info.nextBoxNeedGameTimes) {
        return {false, info.nextBoxGameTimes, info.nextBoxNeedGameTimes};
    }
    const int need = std::max(0, info.nextBoxNeedAdTimes);
    return {true, std::clamp(info.nextBoxAdTimes, 0, need), need};
}

// ---- reloading and drawing ----

namespace {

// The box state, then the player's points (stored in the module core when they arrive); the
// box state is none when it could not be read.
engine::Task<std::optional<UserBoxInfo>> ReadBoxAndUser() {
    std::optional<UserBoxInfo> info;
    std::optional<UserData> user;
    if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
        info = co_await server->GetUserBoxInfo();
    }
    // Looked up again, because the server object may have changed during the wait above.
    if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
        user = co_await server->GetUserInfo();
    }
    // A failed user read leaves the stored points alone.
    if (user) {
        if (Core::CrossPromotionCore* core = Core::CrossPromotionCore::Instance()) {
            core->SetUserData(user);
        }
    }
    co_return info;
}

}  // namespace

engine::Task<> NetProfit_MainProgress::RefreshUserBoxInfo() {
    // Each reload remembers its own number. If a second starts while the first waits, the first
    // finds 2 instead of 1 afterwards and leaves the drawing to the second.
    const int seq = ++_refreshSeq;
    const std::optional<UserBoxInfo> info = co_await ReadBoxAndUser();
    if (seq != _refreshSeq) {
        co_return;  // a newer reload draws instead
    }
    // Stored even when the read failed: the row keeps its last drawing, but the hint and the tap
    // actions have no state to work from.
    _currentInfo = info;
    Apply(info);
    BindClicks(info);
}

void NetProfit_MainProgress::Apply(const std::optional<UserBoxInfo>& info) {
    const int n = boxCount();
    if (!info || n < 1) {
        return;
    }
    const int opened = Opened(*info);
    for (int i = 0; i < opened; ++i) {
        MarkOpened(i);
    }
    // Before the early return below, so that a finished row also gets its full bar.
    UpdateSlider(*info);
    // The finished flag counts even if fewer boxes are reported as opened; the whole row is then
    // drawn as opened.
    if (opened == n || info->isFinished) {
        for (int i = 0; i < n; ++i) {
            MarkOpened(i);
        }
        return;
    }
    const int c = Current(*info);
    const Stage stage = StageOf(*info);
    if (engine::Text* text = _boxTexts[c].get()) {
        text->setText(Counter(stage.done, stage.need));
    }
    SetActive(_containers[c], true);
    SetProgressIcon(c, stage.adStage);
    // Lights the current box alone, and only while advertisements are what it still needs.
    for (int i = 0; i < n; ++i) {
        SetActive(_unlockLights[i], stage.adStage && i == c && stage.done < stage.need);
    }
    // Boxes further on are enabled as well, so that a tap on them can show the current
    // requirement; their own counters stay hidden.
    for (int i = opened; i < n; ++i) {
        SetButton(i, true);
        if (i != c) {
            SetActive(_containers[i], false);
        }
    }
}

// Greys the icon, shows the got mark and removes everything that invites a tap.
void NetProfit_MainProgress::MarkOpened(int index) {
    if (engine::Image* icon = _mainIcons[index].get()) {
        icon->setColor(kOpenedColor);
    }
    SetButton(index, false);
    SetActive(_boxGotMarks[index], true);
    SetActive(_containers[index], false);
    SetActive(_unlockLights[index], false);
}

// Each box owns an equal share of the bar, and levels fill the share of the current one. With 4
// boxes, 1 opened and 3 of 6 levels played, the value is (1 + 0.5) / 4 = 0.375. Advertisements do
// not move the bar.
void NetProfit_MainProgress::UpdateSlider(const UserBoxInfo& info) {
    engine::Slider* slider = progressSlider.get();
    if (!slider) {
        return;
    }
    const int n = boxCount();
    float value = 1.0f;
    if (!info.isFinished) {
        const int k = std::clamp(info.openBoxTimes, 0, n);
        if (k < n) {
            // A box that needs no levels counts as full, which also avoids a division by zero.
            const float f = info.nextBoxNeedGameTimes <= 0
                                ? 1.0f
                                : std::clamp(static_cast<float>(info.nextBoxGameTimes) /
                                                 static_cast<float>(info.nextBoxNeedGameTimes),
                                             0.0f, 1.0f);
            value = std::clamp((static_cast<float>(k) + f) / static_cast<float>(n), 0.0f, 1.0f);
        }
    }
    slider->setValue(value);
}

void NetProfit_MainProgress::SetProgressIcon(int index, bool adStage) {
    engine::Image* image = _progressIcons[index].get();
    if (!image) {
        return;
    }
    const engine::Vector2 size = adStage ? _adIconSize : _levelUnlockIconSize;
    image->setSprite(adStage ? adIcon : levelUnlockIcon);
    // The fitter is released first; otherwise it could size the icon from its sprite and undo the
    // size set below.
    if (auto* fitter = image->GetComponent<engine::ContentSizeFitter>()) {
        fitter->setHorizontalFit(engine::FitMode::Unconstrained);
        fitter->setVerticalFit(engine::FitMode::Unconstrained);
    }
    // Gives parent layouts the same fixed size, so that they neither stretch nor shrink the icon.
    if (auto* element = image->GetComponent<engine::LayoutElement>()) {
        element->setMinWidth(size.x);
        element->setPreferredWidth(size.x);
        element->setMinHeight(size.y);
        element->setPreferredHeight(size.y);
        element->setFlexibleWidth(0.0f);
        element->setFlexibleHeight(0.0f);
    }
    engine::RectTransform& rect = image->rectTransform();
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
    const engine::Vector2 spread = rect.anchorMax() - rect.anchorMin();
    // Only when the anchors coincide is the size delta the size itself; with stretched anchors it
    // would be added to the anchored area.
    if (spread.x * spread.x + spread.y * spread.y < 1e-10f) {
        rect.setSizeDelta(size);
    }
    image->setPreserveAspect(true);
    engine::RectTransform* current = &rect;
    // Rebuilds the icon and up to five parents, inner ones first, so that each parent lays out
    // around sizes already settled. A missing parent ends the loop early.
    for (int level = 0; current && level <= 5; ++level) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*current);
        current = current->parentRectTransform();
    }
}

// ---- taps ----

void NetProfit_MainProgress::BindClicks(const std::optional<UserBoxInfo>& info) {
    // Old listeners hold the state they were bound with, so they are dropped before the new state
    // decides the taps. Without a state, or with a finished row, none are added back.
    for (const engine::Handle<engine::Button>& button : _boxButtons) {
        if (engine::Button* live = button.get()) {
            live->onClick().RemoveAllListeners();
        }
    }
    const int n = boxCount();
    if (!info || n < 1 || info->isFinished) {
        return;
    }
    const int opened = Opened(*info);
    if (opened == n) {
        return;
    }
    const int c = Current(*info);
    const bool adStage = info->nextBoxGameTimes >= info->nextBoxNeedGameTimes;
    const bool adsMissing = info->nextBoxAdTimes < info->nextBoxNeedAdTimes;
    for (int i = opened; i < n; ++i) {
        engine::Button* button = _boxButtons[i].get();
        if (!button) {
            continue;
        }
        // Only the current box, with its levels played and advertisements still missing, opens the
        // popup; the other unopened boxes explain what to do first.
        if (i == c && adStage && adsMissing) {
            // The tap happens later, so the action carries its own copy of the state.
            const UserBoxInfo openedWith = *info;
            button->onClick().AddListener(engine::Delegate<void()>::Owned(
                *this, [this, i, openedWith] { OpenAdPopup(i, openedWith); }));
        } else {
            button->onClick().AddListener(engine::Delegate<void()>::Bind(
                this, &NetProfit_MainProgress::ShowGuideForCurrentRequirement));
        }
    }
}

// Works from the latest stored state rather than the tapped box, so a tap on a later box also
// points at the current one.
void NetProfit_MainProgress::ShowGuideForCurrentRequirement() {
    if (!_currentInfo || boxCount() < 1) {
        return;
    }
    const int c = Current(*_currentInfo);
    const Stage stage = StageOf(*_currentInfo);
    SetActive(_containers[c], true);
    if (engine::Text* text = _boxTexts[c].get()) {
        text->setText(Counter(stage.done, stage.need));
    }
    if (stage.adStage) {
        engine::Debug::Logf("[NetProfit_MainProgress] 请观看广告至 {} 次（当前 {} 次）", stage.need,
                            stage.done);
    } else {
        engine::Debug::Logf("[NetProfit_MainProgress] 请先通关至 {} 次（当前 {} 次）", stage.need,
                            stage.done);
    }
    if (engine::GameObject* container = _containers[c].get()) {
        // Finishes a running pulse before the scale is read. Otherwise quick taps would start from
        // an enlarged scale, and the container would grow with each one.
        engine::Tweens::Complete(container);
        engine::Transform& shown = container->transform();
        engine::TweenLocalScale(shown, shown.localScale() * 1.3f, 0.18f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::OutQuad);
    }
}

void NetProfit_MainProgress::OpenAdPopup(int index, const UserBoxInfo& info) {
    const int c = Current(info);
    const AdCount ads = AdsOf(info);
    NetProfitMessagePanel::Options options;
    // Points are listed per box; a list too short for this box gives 0, which hides the reward in
    // the popup.
    options.rewardCoins = c < static_cast<int>(info.integrals.size()) ? info.integrals[c] : 0;
    options.adWatchedTimes = ads.watched;
    options.adNeedTimes = ads.need;
    // The action is built before the popup exists, so both share this handle, which is filled once
    // Show returns.
    auto popup = std::make_shared<engine::Handle<NetProfitMessagePanel>>();
    const engine::Handle<NetProfit_MainProgress> self(this);
    options.onWatchAd = [self, index, info, popup] {
        // The popup can outlive the row; its action then does nothing.
        if (NetProfit_MainProgress* row = self.get()) {
            row->AfterWatchedAd(index, info, *popup).BindTo(*row).Forget();
        }
    };
    *popup = NetProfitMessagePanel::Show(NetProfitMessagePanel::ShowType::AdWatchConfirm, options);
}

engine::Task<> NetProfit_MainProgress::AfterWatchedAd(int index, UserBoxInfo openedWith,
                                                      engine::Handle<NetProfitMessagePanel> popup) {
    // Blocks another tap on the box while the report and the reload are under way.
    SetButton(index, false);
    // Taken before the report, as the reload below replaces the stored state. If the last read
    // failed, the state from the tap stands in.
    const AdCount previous = AdsOf(_currentInfo ? *_currentInfo : openedWith);
    bool reported = false;
    if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
        reported = co_await server->ReportWatchAdSuccess();
    }
    co_await engine::Delay(kReportSettleSeconds, engine::DelayClock::RealTime);
    const std::optional<UserBoxInfo> info = co_await ReadBoxAndUser();
    ++_refreshSeq;  // this drawing supersedes any reload still waiting
    _currentInfo = info;
    Apply(info);
    BindClicks(info);
    if (NetProfitMessagePanel* shown = popup.get()) {
        // A report the server did not take (failed, or reports not allowed) counted nothing:
        // only the counter follows the server then.
        const bool completedBox =
            reported && previous.need > 0 && previous.watched + 1 >= previous.need;
        // Judged from the count before the report: with 2 of 3 watched, an accepted report makes 2
        // + 1 >= 3 and the popup announces the reward. At 1 of 3 only its counter changes.
        if (completedBox) {
            shown->Configure(NetProfitMessagePanel::ShowType::AdRewardGet);
        } else if (info) {
            // Without a fresh state the popup keeps the counter it shows.
            const AdCount now = AdsOf(*info);
            shown->UpdateAdWatchTimes(now.watched, now.need);
        }
    }
    SetButton(index, true);
}

}  // namespace CrossPromotion

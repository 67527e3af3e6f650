/*
 * Opens the popup through the UI manager and turns one object into any of its modes by showing
 * sections and rebinding two buttons. Awake looks up the parts nested under the editor's objects,
 * and Configure works on those handles. Each Configure first removes the listeners of the mode
 * before, so a popup can change mode while open without running old actions. In the advertisement
 * mode the stored action runs after the bridge calls back, and closing drops the actions before
 * the base class closes the popup.
 */
#include "cross_promotion/ui/NetProfitMessagePanel.h"

#include <utility>

#include "cross_promotion/core/AdBridge.h"
#include "cross_promotion/ui/UIManager.h"
#include "platform/engine/Delegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace CrossPromotion {

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Null at any missing step: the root, the path or the component.
template <class T>
T* Under(const engine::GameObject* root, std::string_view path) {
    if (!root) {
        return nullptr;
    }
    engine::Transform* found = root->transform().Find(path);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

// Returns null when there is no manager or the opened panel is of another type, so callers must
// check the result.
NetProfitMessagePanel* NetProfitMessagePanel::Show(ShowType type, const Options& options) {
    UI::UIManager* manager = UI::UIManager::Instance();
    if (!manager) {
        return nullptr;
    }
    auto* popup = dynamic_cast<NetProfitMessagePanel*>(
        manager->OpenPanel(UIPanelName::NetProfitMessagePanel, false));
    if (popup) {
        popup->Configure(type, options);
    }
    return popup;
}

void NetProfitMessagePanel::Awake() {
    // The confirm text and the advertisement button are both children of the OK button. Hiding the
    // OK object would therefore hide the advertisement button as well.
    engine::GameObject* ok = okButton ? &okButton->gameObject() : nullptr;
    _rewardCoinCount = Under<engine::Text>(rewardItem.get(), "RewardCount");
    if (ok) {
        if (engine::Transform* text = ok->transform().Find("OkText")) {
            _confirmText = &text->gameObject();
        }
    }
    _adWatchButton = Under<engine::Button>(ok, "AdWatchButton");
    _adWatchText = Under<engine::Text>(ok, "AdWatchButton/AdWatchedTimes");
}

void NetProfitMessagePanel::Start() {
    if (engine::Button* close = closeButton.get()) {
        close->onClick().AddListener(
            engine::Delegate<void()>::Bind(this, &NetProfitMessagePanel::ClosePanel));
    }
}

void NetProfitMessagePanel::Configure(ShowType type, const Options& options) {
    _currentType = type;
    // Without this, switching modes would stack actions, and one tap would run both the old and
    // the new one.
    if (engine::Button* ok = okButton.get()) {
        ok->onClick().RemoveAllListeners();
    }
    if (engine::Button* ad = _adWatchButton.get()) {
        ad->onClick().RemoveAllListeners();
    }
    _onConfirm = options.onConfirm;
    _onWatchAd = options.onWatchAd;

    // Returns before the reward and the sections are touched, so a popup switched from
    // AdWatchConfirm goes on showing the points it offered. Only the button changes, from watching
    // to closing.
    if (type == ShowType::AdRewardGet) {
        SetActive(okButton ? &okButton->gameObject() : nullptr, true);
        ShowConfirmText(true);
        BindOk([this] { CloseUIItem(); });
        return;
    }

    // With no points to give, the whole reward item is hidden and its label keeps the old text.
    const bool showReward = options.rewardCoins > 0;
    SetActive(rewardItem.get(), showReward);
    if (engine::Text* count = _rewardCoinCount.get(); count && showReward) {
        count->setText(std::to_string(options.rewardCoins));
    }
    switch (type) {
        case ShowType::BuyConfirm:
            SetSections(true, false, false, false);
            ShowConfirmText(true);
            // Without a confirm action, OK gets no listener here.
            if (_onConfirm) {
                BindOk(_onConfirm);
            }
            break;
        case ShowType::AdWatchConfirm:
            // The advertisement has no section of its own; its flag only keeps the OK object
            // active as the parent of the advertisement button.
            SetSections(false, true, false, false);
            ShowConfirmText(false);
            UpdateAdWatchTimes(options.adWatchedTimes, options.adNeedTimes);
            if (engine::Button* ad = _adWatchButton.get()) {
                ad->onClick().AddListener(engine::Delegate<void()>::Bind(
                    this, &NetProfitMessagePanel::RequestAdvertisement));
            }
            break;
        case ShowType::RuleDescription:
            SetSections(false, false, true, false);
            ShowConfirmText(true);
            if (_onConfirm) {
                BindOk(_onConfirm);
            }
            break;
        case ShowType::NonProductInfo:
            SetSections(false, false, false, true);
            ShowConfirmText(true);
            BindOk([this] { CloseUIItem(); });
            break;
        case ShowType::BuyResult:
            // Shares the section of BuyConfirm, which is where SetBuyResultMessage writes its
            // text.
            SetSections(true, false, false, false);
            ShowConfirmText(true);
            BindOk([this] { CloseUIItem(); });
            break;
        default:
            break;
    }
}

void NetProfitMessagePanel::SetSections(bool buyConfirm, bool advertisement, bool rules,
                                        bool soldOut) {
    SetActive(buyConfirmTxt.get(), buyConfirm);
    SetActive(ruleDescription.get(), rules);
    SetActive(nonProductInfo ? &nonProductInfo->gameObject() : nullptr, soldOut);
    SetActive(okButton ? &okButton->gameObject() : nullptr,
              buyConfirm || advertisement || rules || soldOut);
}

// The confirm text and the advertisement button share the OK button's area, so exactly one of them
// is switched on.
void NetProfitMessagePanel::ShowConfirmText(bool confirm) {
    SetActive(_confirmText.get(), confirm);
    SetActive(_adWatchButton ? &_adWatchButton->gameObject() : nullptr, !confirm);
}

void NetProfitMessagePanel::BindOk(std::function<void()> action) {
    if (engine::Button* ok = okButton.get()) {
        // Owned ties the action to this popup, which lets the callers' lambdas capture this.
        ok->onClick().AddListener(engine::Delegate<void()>::Owned(*this, std::move(action)));
    }
}

void NetProfitMessagePanel::RequestAdvertisement() {
    engine::Button* ad = _adWatchButton.get();
    // Disabled until the callback, so that a second tap cannot request another advertisement
    // meanwhile.
    if (ad) {
        ad->setInteractable(false);
    }
    // Runs only while the popup lives: a popup closed during the advertisement has dropped
    // its action, as CloseUIItem does.
    AdBridge::RequestRewardAd(AdBridge::Action::Owned(*this, [this] {
        if (_onWatchAd) {
            // Calls a copy, because the action may configure or close this popup, and both replace
            // the stored function while it would still be running.
            const std::function<void()> onWatchAd = _onWatchAd;
            onWatchAd();
        }
        if (engine::Button* button = _adWatchButton.get()) {
            button->setInteractable(true);
        }
    }));
}

// Shows "1/3" for 1 of 3, and just "1" when no needed number is known.
void NetProfitMessagePanel::UpdateAdWatchTimes(int watchedTimes, int needTimes) {
    engine::Text* label = _adWatchText.get();
    if (!label) {
        return;
    }
    label->setText(needTimes <= 0 ? std::to_string(watchedTimes)
                                  : std::to_string(watchedTimes) + "/" + std::to_string(needTimes));
}

void NetProfitMessagePanel::SetBuyResultMessage(const std::string& message) {
    engine::GameObject* section = buyConfirmTxt.get();
    if (!section) {
        return;
    }
    if (auto* text = section->GetComponentInChildren<engine::Text>(false)) {
        text->setText(message);
    }
}

void NetProfitMessagePanel::CloseUIItem() {
    if (engine::Button* ok = okButton.get()) {
        ok->onClick().RemoveAllListeners();
    }
    if (engine::Button* ad = _adWatchButton.get()) {
        ad->onClick().RemoveAllListeners();
    }
    // Releases whatever the actions captured, and a late advertisement callback then finds no
    // action to run.
    _onConfirm = nullptr;
    _onWatchAd = nullptr;
    UIItem::CloseUIItem();
}

}  // namespace CrossPromotion

/*
 * Switches the level's panels, finds panel components by name and starts the gem fly-ins. Awake
 * publishes the manager and builds the name map, which FindPanel and the typed panel templates
 * rely on, so they work only after it. The manager handle and the map are shared statics, replaced
 * when another manager awakes. Close is the central step after a panel: it shows a pending result
 * or has the level manager build a level.
 */
#include "levels/ui/MyUIManager.h"

#include <utility>
#include <vector>

#include "core/VibratorManager.h"
#include "levels/MyLevelManager.h"
#include "levels/ui/SuccessPanel.h"
#include "platform/engine/Debug.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/ui/CanvasGroup.h"

namespace {

engine::Handle<MyUIManager>& Registered() {
    static engine::Handle<MyUIManager> instance;
    return instance;
}

// The map can outlive a scene, so it stores handles, and a found name may still lead to no panel.
MyUIManager::PanelMap& Panels() {
    static MyUIManager::PanelMap panels;
    return panels;
}

}  // namespace

MyUIManager* MyUIManager::Instance() {
    return Registered().get();
}

const MyUIManager::PanelMap& MyUIManager::PanelMapView() {
    return Panels();
}

// Registration comes first, so Instance() works even when BuildPanelMap throws over a duplicate
// name.
void MyUIManager::Awake() {
    Registered() = this;
    BuildPanelMap();
}

void MyUIManager::BuildPanelMap() {
    PanelMap panels;
    std::vector<std::string> duplicates;
    for (PanelBase* panel : gameObject().GetComponentsInChildren<PanelBase>(true)) {
        const std::string& name = panel->gameObject().name();
        // `emplace` leaves an existing entry alone and returns false in `second`, which is how the
        // first panel keeps the name.
        if (!panels.emplace(name, panel).second) {
            duplicates.push_back(name);
        }
    }
    // The map is complete (first panel of a name wins) before a duplicate is reported, so one
    // misnamed panel does not leave the others unreachable.
    Panels() = std::move(panels);
    if (!duplicates.empty()) {
        throw std::runtime_error("two panels are named \"" + duplicates.front() + "\"");
    }
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// handle is tested too, since a destroyed panel can leave its name behind; both cases throw, so
// the returned reference is never null.
PanelBase& MyUIManager::FindPanel(std::string_view name) {
    const auto it = Panels().find(name);
    if (it == Panels().end() || !it->second) {
        throw std::runtime_error("no panel named \"" + std::string(name) + "\"");
    }
    return *it->second;
}

// An unset handle is skipped, so a scene may leave out panels without the open and close methods
// failing.
void MyUIManager::Switch(const engine::Handle<engine::GameObject>& panel, bool on) {
    if (panel) {
        panel->SetActive(on);
    }
}

void MyUIManager::OpenShopPanel() {
    Switch(shopPanel, true);
    VibratorManager::Trigger(1);
}

void MyUIManager::CloseShopPanel() {
    Switch(shopPanel, false);
    VibratorManager::Trigger(1);
}

void MyUIManager::OpenCoinPanel() {
    if (CoinTweenPanel* counter = coinTweenPanel.get()) {
        counter->gameObject().SetActive(true);
    }
}

void MyUIManager::CloseCoinPanel() {
    if (CoinTweenPanel* counter = coinTweenPanel.get()) {
        counter->gameObject().SetActive(false);
    }
}

// This undoes the fade of ClosePanelFadeOut, which leaves alpha at 0; switching the object on
// alone would show nothing. It does not activate the object, so OpenMainPanel does that first.
void MyUIManager::OpenPanel(engine::GameObject& panel) {
    if (auto* group = panel.GetComponent<engine::CanvasGroup>()) {
        group->setAlpha(1.0f);
    }
}

void MyUIManager::ClosePanelFadeOut(engine::GameObject& panel) {
    auto* group = panel.GetComponent<engine::CanvasGroup>();
    if (!group) {
        return;
    }
    // The object may be destroyed during the 0.2 s fade, so the callback looks it up again through
    // a handle instead of keeping the reference.
    engine::Handle<engine::GameObject> fading(&panel);
    engine::TweenAlpha(*group, 0.0f, kFadeOutSeconds).OnComplete([fading] {
        if (engine::GameObject* object = fading.get()) {
            object->SetActive(false);
        }
    });
}

void MyUIManager::OpenMainPanel() {
    Switch(mainPanel, true);
    if (engine::GameObject* home = mainPanel.get()) {
        OpenPanel(*home);
    }
    ClosePlayPanel();
}

void MyUIManager::CloseMainPanel() {
    engine::Debug::Log("关闭主界面");
    if (engine::GameObject* home = mainPanel.get()) {
        ClosePanelFadeOut(*home);
    }
}

void MyUIManager::Close() {
    if (_isShowSuccessPanel) {
        // Cleared before opening, so the result is shown once: with the flag set, the first Close
        // shows it and the next one reloads the level.
        _isShowSuccessPanel = false;
        OpenPanel<SuccessPanel>();
        return;
    }
    RetryGame();
}

void MyUIManager::RetryGame() {
    if (MyLevelManager* levels = MyLevelManager::Instance()) {
        levels->InstantiateNewLevel();
    }
}

void MyUIManager::ShowCoin(const engine::GameObject& begin, int addCoin,
                           std::function<void()> action) {
    ShowCoin(begin, coinEndTrans, addCoin, std::move(action));
}

// These gems are already in the balance, so a missing counter needs no fallback payment, unlike in
// ShowCoin.
void MyUIManager::ShowCreditedCoin(const engine::GameObject& begin, int balanceBefore) {
    if (CoinTweenPanel* counter = coinTweenPanel.get()) {
        counter->ShowCreditedCoins(begin.transform().position(), coinEndTrans, balanceBefore,
                                   kFlyInType, nullptr, kFlyInSeconds);
    }
}

void MyUIManager::ShowCoin(const engine::GameObject& begin,
                           const engine::Handle<engine::GameObject>& end, int addCoin,
                           std::function<void()> action) {
    CoinTweenPanel* counter = coinTweenPanel.get();
    if (!counter) {
        // Without a counter in the scene the gems are still paid.
        CoinTweenPanel::CreditStored(addCoin);
        // No coins fly here, so `action` runs at once, before ShowCoin returns. It follows the
        // credit, so it can read the new balance.
        if (action) {
            action();
        }
        return;
    }
    counter->ShowCoins(begin.transform().position(), end, addCoin, kFlyInType, std::move(action),
                       kFlyInSeconds);
}

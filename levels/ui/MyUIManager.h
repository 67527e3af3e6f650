#pragma once
// The level scene's panel manager: it switches the full-screen panel objects on and off, keeps
// a map from panel names to panel components (a panel's object is named after its class, so a
// panel is found by its type), reloads the level when a panel closes, and starts the gem fly-in
// toward the gem counter.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/PanelBase.h"
#include "levels/ui/CoinTweenPanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/TypeName.h"

class MyUIManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyUIManager";
    using PanelMap = std::map<std::string, engine::Handle<PanelBase>, std::less<>>;

    // The scene's panel manager once it is created, or none.
    static MyUIManager* Instance();
    // Every panel below the current manager, by its object's name.
    static const PanelMap& PanelMapView();

    engine::Handle<engine::GameObject> successPanel;
    engine::Handle<engine::GameObject> playPanel;
    engine::Handle<engine::GameObject> mainPanel;
    engine::Handle<engine::GameObject> gemPanel;
    engine::Handle<engine::GameObject> settingPanel;
    engine::Handle<engine::GameObject> shopPanel;
    engine::Handle<engine::GameObject> chestPanel;
    engine::Handle<engine::GameObject> topRewardPanel;
    engine::Handle<engine::GameObject> startPanel;
    engine::Handle<engine::GameObject> coinEndTrans;  // where flying gems land
    engine::Handle<CoinTweenPanel> coinTweenPanel;
    // The next Close shows the result panel instead of reloading the level.
    bool _isShowSuccessPanel = false;

    // The panel named after T; an unknown name or a panel of another class is an error.
    template <class T>
    T& GetPanel() const {
        const std::string name = engine::TypeName<T>();
        T* typed = dynamic_cast<T*>(&FindPanel(name));
        if (!typed) {
            throw std::runtime_error("panel \"" + name + "\" is not a " + name);
        }
        return *typed;
    }
    template <class T>
    void OpenPanel() const {
        GetPanel<T>().Open();
    }
    template <class T>
    void ClosePanel() const {
        GetPanel<T>().Close();
    }

    void OpenPlayPanel() { Switch(playPanel, true); }
    void ClosePlayPanel() { Switch(playPanel, false); }
    void OpenSuccessPanel() { Switch(successPanel, true); }
    void CloseSuccessPanel() { Switch(successPanel, false); }
    void OpenGemPanel() { Switch(gemPanel, true); }
    void CloseGemPanel() { Switch(gemPanel, false); }
    void OpenSettingPanel() { Switch(settingPanel, true); }
    void CloseSettingPanel() { Switch(settingPanel, false); }
    void OpenChestPanel() { Switch(chestPanel, true); }
    void CloseChestPanel() { Switch(chestPanel, false); }
    void OpenTopRewardPanel() { Switch(topRewardPanel, true); }
    void OpenShopPanel();
    void CloseShopPanel();
    void OpenCoinPanel();
    void CloseCoinPanel();
    // Keeps the start overlay off (after a won level).
    void OpenStartPanel() { Switch(startPanel, false); }
    void OpenMainPanel();
    void CloseMainPanel();
    // Full alpha on the object's canvas group, when it has one.
    static void OpenPanel(engine::GameObject& panel);
    // Fades the object's canvas group out in 0.2 s, then switches the object off; an object
    // without a canvas group is left alone.
    static void ClosePanelFadeOut(engine::GameObject& panel);
    // Shows the pending result panel, or reloads the level of the current number.
    void Close();
    void RetryGame();
    // Gems fly from `begin` to the counter; `action` runs when the last one lands. The amount
    // is credited by the fly-in itself.
    void ShowCoin(const engine::GameObject& begin, int addCoin,
                  std::function<void()> action = nullptr);
    void ShowCoin(const engine::GameObject& begin, const engine::Handle<engine::GameObject>& end,
                  int addCoin, std::function<void()> action = nullptr);
    // The fly-in of gems already stored by the caller; the counter counts up from
    // `balanceBefore` when a fly-in would credit them. Without a counter nothing is shown.
    void ShowCreditedCoin(const engine::GameObject& begin, int balanceBefore);

    void Awake() override;

  private:
    static constexpr int kFlyInType = 4;
    static constexpr float kFlyInSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 0.2f;

    static void Switch(const engine::Handle<engine::GameObject>& panel, bool on);
    static PanelBase& FindPanel(std::string_view name);
    void BuildPanelMap();
};

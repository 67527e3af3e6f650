#pragma once
// The module's panel manager. It opens the module's pop-up panels from templates loaded by
// resource path ("Prefab/UIPanel/<name>", each loaded at most once per run), keeps the panels
// that are open (weakly: a panel destroyed some other way simply drops out), and switches the
// three entry widgets through which the player reaches the module: the floating list icon
// ("ListEntryIconButton"), the slide-list button ("SlideListEntryButton") and the banner strip
// ("BannerListDisplay"), children of the manager's own object. The game switches them at fixed
// points of its flow; the widgets change only once the module core has decided that the
// module may show itself (CanShow), so requests made before that are dropped.
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "cross_promotion/core/CP_MonoSingleton.h"
#include "cross_promotion/ui/CrossPromotionShowType.h"
#include "cross_promotion/ui/UIPanelName.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine {
class RectTransform;
}

namespace CrossPromotion::UI {

class UIItem;

class UIManager : public Core::CP_MonoSingleton<UIManager> {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.UIManager";
    static constexpr std::string_view kPanelPathFormat = "Prefab/UIPanel/{}";

    // Editor field: the parent under which panels open.
    engine::Handle<engine::RectTransform> mianCanvasRootRect;

    // Templates loaded so far (owned by the resource cache).
    std::map<UIPanelName, const engine::GameObject*> LoadedPanels;
    // Raised by PanelSwitch after the open panels were closed.
    engine::Event<> OnPanelSwitch;
    // The panels opened and not yet closed.
    std::vector<engine::Handle<engine::GameObject>> displayPanelList;
    engine::Handle<engine::GameObject> listEntryIconButton;
    engine::Handle<engine::GameObject> slideListEntryButton;
    engine::Handle<engine::GameObject> bannerListDisplay;

    // A new instance of the panel (a second one when it is already open) and its UIItem; none
    // when its template is missing or carries no UIItem (then nothing is kept open).
    UIItem* OpenPanel(UIPanelName panel, bool isOutSideCanvas);
    // Closes every open panel, raises OnPanelSwitch and opens `panel` inside the canvas.
    UIItem* PanelSwitch(UIPanelName panel);
    void PanelCloseToRemoveInList(const engine::GameObject& panel);
    // Shows or hides one entry widget, once the module may show itself.
    void SetCPTypeVisibility(CrossPromotionShowType type, bool isVisible);
    // Hides the three entry widgets when the module may not show itself; else leaves them.
    void InitRefreshCPItemDisplay();
    // Flushes the preference store to disk.
    void SaveGameData();

    // The visibility last asked of each widget (by the game, or by the refresh hiding them),
    // applied or not; none when never asked. For logs and tests.
    std::optional<bool> visibility(CrossPromotionShowType type) const;
    // The open panels that still exist.
    std::vector<engine::GameObject*> OpenPanels() const;

    void Awake() override;
    void Start() override;

  private:
    engine::GameObject* Widget(CrossPromotionShowType type) const;
    const engine::GameObject* Template(UIPanelName panel, bool& fromCache) const;

    std::map<CrossPromotionShowType, bool> asked_;
};

}  // namespace CrossPromotion::UI

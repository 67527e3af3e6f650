/*
 * Opening a panel finds its template, instantiates it and records a handle only after a UIItem was
 * found on the new object. Switching empties the list and then goes through the same opening path.
 * The widget calls write what was asked into asked_ apart from touching an object, so the record
 * can differ from what is on screen. Awake settles which copy of the manager survives; Start then
 * looks up the widgets.
 */
#include "cross_promotion/ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/ui/UIItem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

namespace CrossPromotion::UI {

namespace {

// A core that does not exist yet counts as "may not show".
bool ModuleMayShow() {
    const Core::CrossPromotionCore* core = Core::CrossPromotionCore::Existing();
    return core && core->CanShow();
}

// The manager that was kept for the run (it survives scene loads).
engine::Handle<UIManager>& Survivor() {
    static engine::Handle<UIManager> kept;
    return kept;
}

void Show(engine::GameObject* widget, bool visible) {
    if (widget) {
        widget->SetActive(visible);
    }
}

}  // namespace

void UIManager::Awake() {
    // The module lives for the run. A second copy of its root (the level scene opened again)
    // gives way to the one that survived, before any of its parts starts. (Not through the
    // singleton's getter: Awake may run inside it, under its lock.)
    if (const UIManager* kept = Survivor().get(); kept && kept != this) {
        engine::Debug::Log("[CrossPromotion] 模块已在运行，移除重复的模块对象");
        engine::Destroy(gameObject());
        return;
    }
    // Recorded before anything else happens, so that the Awake of a later copy finds this one and
    // gives way.
    Survivor() = this;
    engine::DontDestroyOnLoad(gameObject());
}

void UIManager::Start() {
    // A child that is not found leaves its field as it was, and Show later skips an empty one.
    const auto adopt = [this](std::string_view name, engine::Handle<engine::GameObject>& field) {
        if (engine::Transform* child = transform().Find(name)) {
            field = &child->gameObject();
        }
    };
    adopt("ListEntryIconButton", listEntryIconButton);
    adopt("SlideListEntryButton", slideListEntryButton);
    adopt("BannerListDisplay", bannerListDisplay);
}

UIItem* UIManager::OpenPanel(UIPanelName panel, bool isOutSideCanvas) {
    const engine::GameObject* source = nullptr;
    bool cached = false;
    if (const auto it = LoadedPanels.find(panel); it != LoadedPanels.end() && it->second) {
        source = it->second;
        cached = true;
    } else if (!PanelName(panel).empty()) {
        // SlideListAppPanel, for example, gives "Prefab/UIPanel/SlideListAppPanel".
        source = engine::Resources::LoadTemplate(
            fmt::format(fmt::runtime(kPanelPathFormat), PanelName(panel)));
    }
    if (!source) {
        engine::Debug::LogErrorf("[CrossPromotion] 面板模板缺失: Prefab/UIPanel/{}",
                                 PanelName(panel));
        return nullptr;
    }
    engine::RectTransform* root = mianCanvasRootRect.get();
    // Without a canvas root the panel opens with no parent, just as when the caller asks for it
    // outside the canvas.
    engine::Transform* parent = isOutSideCanvas || !root ? nullptr : &root->transform();
    engine::GameObject* instance = engine::Instantiate(*source, parent);
    // Only a template that was found is stored, so a missing one is looked up again at the next
    // call.
    if (!cached) {
        LoadedPanels[panel] = source;
    }
    if (!instance) {
        return nullptr;
    }
    auto* item = instance->GetComponent<UIItem>();
    if (!item) {
        // Nothing could close it through the manager: do not leave it open.
        engine::Debug::LogErrorf("[CrossPromotion] 面板缺少 UIItem 组件: {}", PanelName(panel));
        engine::Destroy(*instance);
        return nullptr;
    }
    displayPanelList.emplace_back(instance);
    return item;
}

UIItem* UIManager::PanelSwitch(UIPanelName panel) {
    // The objects are destroyed directly: CloseUIItem would erase entries from this list while the
    // loop walks it.
    for (const engine::Handle<engine::GameObject>& open : displayPanelList) {
        if (engine::GameObject* live = open.get()) {
            engine::Destroy(*live);
        }
    }
    // Cleared before the event is raised, so a panel that a subscriber opens is listed and stays
    // open beside the new one.
    displayPanelList.clear();
    if (OnPanelSwitch.HasSubscribers()) {
        OnPanelSwitch.Invoke();
    }
    return OpenPanel(panel, false);
}

void UIManager::PanelCloseToRemoveInList(const engine::GameObject& panel) {
    // Handles whose object is already gone are swept out in the same pass.
    std::erase_if(displayPanelList, [&panel](const engine::Handle<engine::GameObject>& open) {
        return !open || open.get() == &panel;
    });
}

engine::GameObject* UIManager::Widget(CrossPromotionShowType type) const {
    switch (type) {
        case CrossPromotionShowType::BANNER:
            return bannerListDisplay.get();
        case CrossPromotionShowType::SIDEBAR:
            return slideListEntryButton.get();
        case CrossPromotionShowType::FLOAT:
            return listEntryIconButton.get();
        default:
            return nullptr;
    }
}

void UIManager::SetCPTypeVisibility(CrossPromotionShowType type, bool isVisible) {
    // Noted even when the module may not show, so visibility() reports the request although the
    // widget did not change.
    asked_[type] = isVisible;
    if (!ModuleMayShow()) {
        return;
    }
    Show(Widget(type), isVisible);
}

void UIManager::InitRefreshCPItemDisplay() {
    if (ModuleMayShow()) {
        return;
    }
    for (const CrossPromotionShowType type :
         {CrossPromotionShowType::FLOAT, CrossPromotionShowType::SIDEBAR,
          CrossPromotionShowType::BANNER}) {
        // Overwrites an earlier request, so visibility() then answers false and not the value the
        // game last asked for.
        asked_[type] = false;
        Show(Widget(type), false);
    }
}

void UIManager::SaveGameData() {
    engine::PlayerPrefs::Save();
}

std::optional<bool> UIManager::visibility(CrossPromotionShowType type) const {
    const auto it = asked_.find(type);
    return it == asked_.end() ? std::nullopt : std::optional<bool>(it->second);
}

std::vector<engine::GameObject*> UIManager::OpenPanels() const {
    std::vector<engine::GameObject*> open;
    for (const engine::Handle<engine::GameObject>& panel : displayPanelList) {
        // A panel can still exist after its destruction was requested; such a panel is no longer
        // reported as open.
        if (engine::GameObject* live = panel.get(); live && !live->isDestroyRequested()) {
            open.push_back(live);
        }
    }
    return open;
}

}  // namespace CrossPromotion::UI

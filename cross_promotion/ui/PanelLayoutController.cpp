/*
 * Looks the layouts up once in Awake, then routes the three public show methods through one
 * private Show, which turns one layout on and the other two off, titles the header and raises the
 * event. A call made before Awake has found the layouts returns without raising anything.
 */
#include "cross_promotion/ui/PanelLayoutController.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace CrossPromotion::UI {

void PanelLayoutController::Awake() {
    engine::GameObject* content = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
    if (!content) {
        return;
    }
    const auto child = [content](std::string_view path) -> engine::GameObject* {
        engine::Transform* found = content->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    };
    if (engine::GameObject* header = child("Header/HeaderText")) {
        _layoutHeader = header->GetComponent<engine::Text>();
    }
    _mainLayout = child("MainLayout");
    _shopLayout = child("ShopLayout");
    _infoLayout = child("InfoLayout");
}

PanelLayoutController* PanelLayoutController::Near(const engine::GameObject& object) {
    if (auto* own = object.GetComponentInParent<PanelLayoutController>()) {
        return own;
    }
    return engine::FindObjectOfType<PanelLayoutController>();
}

void PanelLayoutController::ShowMainLayout() {
    Show(LayoutType::Main);
}

void PanelLayoutController::ShowShopLayout() {
    Show(LayoutType::Shop);
}

void PanelLayoutController::ShowInfoLayout() {
    Show(LayoutType::Info);
}

void PanelLayoutController::Show(LayoutType type) {
    engine::GameObject* main = _mainLayout.get();
    engine::GameObject* shop = _shopLayout.get();
    engine::GameObject* info = _infoLayout.get();
    // Checked before the first SetActive, so a missing layout cannot leave the panel half
    // switched.
    if (!main || !shop || !info) {
        return;
    }
    main->SetActive(type == LayoutType::Main);
    shop->SetActive(type == LayoutType::Shop);
    info->SetActive(type == LayoutType::Info);
    // The header is optional: without it only the title is skipped, and the event is still raised.
    if (engine::Text* header = _layoutHeader.get()) {
        const std::string_view title = type == LayoutType::Main   ? MainLayoutHeader
                                       : type == LayoutType::Shop ? ShopLayoutHeader
                                                                  : InfoLayoutHeader;
        header->setText(std::string(title));
    }
    // Raised last, so listeners find the layouts and the title already changed. Showing the
    // current layout again raises it too, since nothing compares the type with the previous one.
    OnLayoutSwitch.Invoke(type);
}

}  // namespace CrossPromotion::UI

#include "cross_promotion/ui/UIManager.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"

namespace CrossPromotion::UI {

namespace {

engine::Handle<UIManager>& Registered() {
    static engine::Handle<UIManager> instance;
    return instance;
}

}  // namespace

UIManager* UIManager::Instance() {
    if (UIManager* live = Registered().get()) {
        return live;
    }
    const engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime || runtime->tearingDown()) {
        return nullptr;
    }
    if (auto* found = engine::FindObjectOfType<UIManager>()) {
        Registered() = found;
        return found;
    }
    engine::GameObject* holder =
        engine::GameObject::Create("(singleton) " + std::string(kTypeName));
    auto* created = holder->AddComponent<UIManager>();
    engine::DontDestroyOnLoad(*holder);
    return created;
}

void UIManager::Awake() {
    Registered() = this;
}

void UIManager::SetCPTypeVisibility(CrossPromotionShowType type, bool isVisible) {
    visibility_[type] = isVisible;
}

std::optional<bool> UIManager::visibility(CrossPromotionShowType type) const {
    const auto it = visibility_.find(type);
    return it == visibility_.end() ? std::nullopt : std::optional<bool>(it->second);
}

}  // namespace CrossPromotion::UI

#pragma once
// A fresh engine on the shipped assets with the module's types registered and the module's
// panel manager on an overlay canvas, the way the level scene holds it: panels open under its
// "PanelRoot". Helpers find objects of an open panel by path and press buttons.
#include <gtest/gtest.h>

#include <string>

#include "cross_promotion/CrossPromotionTypes.h"
#include "cross_promotion/core/AdBridge.h"
#include "cross_promotion/ui/UIItem.h"
#include "cross_promotion/ui/UIManager.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace cptest {

class ModuleCanvasTest : public enginetest::EngineTest {
  protected:
    ModuleCanvasTest() {
        engine::Screen::SetSize(750, 1334);
        UseShippedAssets();
        RegisterPlatformTypes();
        RegisterCrossPromotionTypes();
        CrossPromotion::AdBridge::ResetForTests();
    }
    ~ModuleCanvasTest() override { CrossPromotion::AdBridge::ResetForTests(); }

    // The manager on its canvas, with the panel root as the parent of opened panels.
    CrossPromotion::UI::UIManager& Manager() {
        if (auto* existing = CrossPromotion::UI::UIManager::Existing()) {
            return *existing;
        }
        engine::GameObject* canvas = Make("CrossPromotionCanvas");
        canvas->AddComponent<engine::Canvas>()->setSortingOrder(10);
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        auto owned = engine::GameObject::CreateDetached("PanelRoot");
        engine::GameObject* root = owned.get();
        canvas->AddChild(std::move(owned));
        auto& rect = engine::RectTransform::Of(*root);
        rect.setAnchors({0, 0}, {1, 1});
        rect.setSizeDelta({0, 0});
        auto* manager = canvas->AddComponent<CrossPromotion::UI::UIManager>();
        manager->mianCanvasRootRect = &rect;
        return *manager;
    }

    // The object at `path` below `root` (a panel's own tree); fails the test when absent.
    static engine::GameObject& At(const engine::GameObject& root, const std::string& path) {
        engine::Transform* found = root.transform().Find(path);
        if (!found) {
            ADD_FAILURE() << "no object " << path << " under " << root.name();
            return const_cast<engine::GameObject&>(root);
        }
        return found->gameObject();
    }
    template <class T>
    static T& Get(const engine::GameObject& root, const std::string& path) {
        T* component = At(root, path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    static void Press(const engine::GameObject& root, const std::string& path) {
        Get<engine::Button>(root, path).Click();
    }
    static std::string TextOf(const engine::GameObject& root, const std::string& path) {
        return Get<engine::Text>(root, path).text();
    }
    static bool Shown(const engine::GameObject& root, const std::string& path) {
        return At(root, path).activeInHierarchy();
    }

    engine::LogCapture log;
};

}  // namespace cptest

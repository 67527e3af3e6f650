#pragma once
// A fresh engine with a 750 × 1334 screen, and builders for small interface trees.
#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIService.h"
#include "tests/support/EngineTest.h"

namespace uitest {

using namespace engine;

class UITest : public enginetest::EngineTest {
  protected:
    UITest() { Screen::SetSize(750, 1334); }
    ~UITest() override { Screen::SetSize(750, 1334); }

    InputService& input = InputService::Current();

    // A root overlay canvas covering the screen at scale 1 (the reference resolution).
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = Make(name);
        auto* canvas = go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        go->AddComponent<GraphicRaycaster>();
        canvas->setSortingOrder(sortingOrder);
        return canvas;
    }

    // A child rectangle anchored at the parent's centre.
    static RectTransform* MakeRect(GameObject& parent, const std::string& name, Vector2 position,
                                   Vector2 size) {
        auto owned = GameObject::CreateDetached(name);
        GameObject* go = owned.get();
        parent.AddChild(std::move(owned));
        auto& rt = RectTransform::Of(*go);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(position);
        return &rt;
    }

    // A raycast-target image: something the pointer can hit.
    static Image* MakeImage(GameObject& parent, const std::string& name, Vector2 position,
                            Vector2 size) {
        return MakeRect(parent, name, position, size)->gameObject().AddComponent<Image>();
    }

    // Screen pixel of a point given relative to the screen centre (canvas scale 1).
    static Vector2 Screen(Vector2 fromCenter) { return Vector2{375, 667} + fromCenter; }

    void Tap(Vector2 screen, int finger = 0) {
        input.PointerDown(screen, finger);
        Frames(1);
        input.PointerUp(finger);
        Frames(1);
    }
};

}  // namespace uitest

#pragma once
// A fresh engine with builders for terrain regions, the level camera and the player's cutter
// with its input area.
#include <gtest/gtest.h>

#include <string>

#include "levels/terrain/Cutter.h"
#include "levels/terrain/LevelManager.h"
#include "levels/terrain/RegionGenerator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/input/InputService.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace terraintest {

struct RegionSetup {
    engine::Vector2 at;
    int width = 9;
    int height = 9;
    float scale = 1.0f;
    bool collider = false;
    std::string name = "region";
};

class TerrainTest : public enginetest::EngineTest {
  protected:
    TerrainTest() { engine::Screen::SetSize(750, 1334); }

    engine::InputService& input = engine::InputService::Current();

    // A region object with its surface and wall holders (and a collider when asked), set up
    // before it wakes; its map is built at the next frame's start.
    RegionGenerator* Region(const RegionSetup& setup) {
        engine::GameObject* go = Make(setup.name);
        go->SetActive(false);
        go->transform().setPosition(setup.at);
        go->AddComponent<engine::MeshFilter>();
        auto* region = go->AddComponent<RegionGenerator>();
        region->width = setup.width;
        region->height = setup.height;
        region->scale = setup.scale;
        auto walls = engine::GameObject::CreateDetached("walls");
        region->walls = walls->AddComponent<engine::MeshFilter>();
        go->AddChild(std::move(walls));
        if (setup.collider) {
            region->wallCollider = go->AddComponent<engine::PolygonCollider2D>();
        }
        go->SetActive(true);
        return region;
    }

    // A region that has built its map.
    RegionGenerator* StartedRegion(const RegionSetup& setup) {
        RegionGenerator* region = Region(setup);
        Frames(1);
        return region;
    }

    // The level camera: 15 in front of the level plane, looking along +z.
    engine::Camera* LevelCamera(engine::Vector2 at = {}) {
        engine::GameObject* go = Make("Main Camera");
        go->setTag("MainCamera");
        go->transform().setPosition({at.x, at.y, -15.0f});
        return go->AddComponent<engine::Camera>();
    }

    // An overlay canvas whose lower part (below screen y = inputTop) is the cutter's input
    // area; above it sits a button-sized graphic that takes presses instead.
    engine::EventTrigger* InputArea(float inputTop = 1000.0f) {
        engine::GameObject* canvasObject = Make("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        const float height = inputTop;
        engine::GameObject& area =
            Graphic(*canvasObject, "input", {0.0f, height / 2 - 667.0f}, {750.0f, height});
        Graphic(*canvasObject, "button", {0.0f, 500.0f}, {750.0f, 334.0f});
        return area.AddComponent<engine::EventTrigger>();
    }

    // The player's cutter on its input area, and the terrain registry that finds it.
    Cutter* PlayerCutter(engine::EventTrigger* area) {
        engine::GameObject* go = Make("Cutter");
        go->SetActive(false);
        auto* cutter = go->AddComponent<Cutter>();
        cutter->inputButton = area;
        go->SetActive(true);
        return cutter;
    }

    LevelManager& Registry(bool playing = true) {
        LevelManager& manager = *LevelManager::Instance();
        manager.FindRegions();
        manager.isPlaying = playing;
        return manager;
    }

    // Screen pixel of a point of the level plane under the level camera.
    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        return engine::Camera::main()->WorldToScreenPoint(world).xy();
    }

    static float Value(const RegionGenerator& region, int x, int y) { return region.map(x, y); }

  private:
    engine::GameObject& Graphic(engine::GameObject& parent, const std::string& name,
                                engine::Vector2 position, engine::Vector2 size) {
        auto owned = engine::GameObject::CreateDetached(name);
        engine::GameObject& go = *owned;
        parent.AddChild(std::move(owned));
        auto& rect = engine::RectTransform::Of(go);
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(position);
        go.AddComponent<engine::Image>();
        return go;
    }
};

}  // namespace terraintest

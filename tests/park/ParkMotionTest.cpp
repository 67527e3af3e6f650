#include "tests/park/ParkMotionTest.h"

#include <nlohmann/json.hpp>

#include "core/CoreTypes.h"
#include "core/MyEventCenter.h"
#include "core/Toolkit.h"
#include "levels/LevelTypes.h"
#include "park/ParkMotionTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Screen.h"

namespace parkmotiontest {

ParkMotionTest::ParkMotionTest() {
    UseShippedAssets();
    engine::Screen::SetSize(750, 1334);
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterLevelTypes();
    RegisterParkMotionTypes();
    ResetShared();
}

ParkMotionTest::~ParkMotionTest() {
    ResetShared();
}

void ParkMotionTest::ResetShared() {
    MyEventCenter::ResetForTests();
    Toolkit::ResetForTests();
}

void ParkMotionTest::LoadScene(const std::string& json) {
    for (auto& root : engine::SceneLoader::LoadScene(nlohmann::json::parse(json), "park.json")) {
        runtime->PlaceInScene(std::move(root), runtime->activeScene());
    }
}

engine::GameObject* ParkMotionTest::At(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (engine::GameObject* root : runtime->activeScene().GetRootGameObjects()) {
        if (root->name() == rootName) {
            return slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace parkmotiontest

/*
 * Fixes the screen size and registers the component types before any scene exists, then turns a
 * JSON text into the active scene and finds its objects by path.
 */
#include "tests/park/ParkMotionTest.h"

#include <nlohmann/json.hpp>

#include "core/MyEventCenter.h"
#include "core/Toolkit.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Screen.h"
#include "tests/support/GameTypes.h"

namespace parkmotiontest {

ParkMotionTest::ParkMotionTest() {
    UseShippedAssets();
    engine::Screen::SetSize(750, 1334);
    enginetest::RegisterGameTypes();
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
    const nlohmann::json document = nlohmann::json::parse(json);
    // The factory keeps its own copy of the parsed document, so it does not depend on this
    // function's locals.
    runtime->scenes().RegisterScene("ParkMotionTest", [document] {
        return engine::SceneLoader::LoadScene(document, "park.json");
    });
    runtime->scenes().OpenNow("ParkMotionTest");
}

engine::GameObject* ParkMotionTest::At(const std::string& path) const {
    // "Canvas/JoyStickPanel" splits into the root "Canvas" and the rest for FindChild; without a
    // slash the whole path is the root's name. Only the first root with that name is searched.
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

#pragma once
// Helpers of the render tests: registered types, scenes from JSON text, and stand-in meshes.
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/EngineTest.h"

namespace engine {
class Mesh;
}

namespace rendertest {

class RenderTest : public enginetest::EngineTest {
  protected:
    void SetUp() override { engine::RegisterRenderTypes(); }

    // Builds one object from a JSON document and puts it in the active scene.
    engine::GameObject* Load(const std::string& json) {
        auto object = engine::SceneLoader::LoadObject(nlohmann::json::parse(json), "test.json");
        engine::GameObject* raw = object.get();
        runtime->PlaceInScene(std::move(object), runtime->activeScene());
        return raw;
    }
};

// A mesh pointer with its own identity, for checks that only compare meshes (the mesh type is
// not needed here and is never dereferenced).
inline std::shared_ptr<engine::Mesh> MeshStandIn() {
    auto storage = std::make_shared<std::max_align_t>();
    return {storage, reinterpret_cast<engine::Mesh*>(storage.get())};
}

}  // namespace rendertest

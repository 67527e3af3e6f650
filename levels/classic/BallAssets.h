#pragma once
// The meshes a ball of the older core can wear, and which one it wears. The first one keeps
// itself across scene loads; a later scene's copy goes away.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Mesh.h"

class BallAssets : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BallAssets";

    int meshIndex = 0;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;

    // The first one, while it lives.
    static BallAssets* Instance() { return instance_.get(); }

    // meshes[meshIndex]; none when the index is outside the list.
    std::shared_ptr<engine::Mesh> ballMesh() const;

    void Awake() override;

  private:
    static inline engine::Handle<BallAssets> instance_;
};

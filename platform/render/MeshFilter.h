#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/MeshCodec.h"

namespace engine {

class Mesh;

// Holds the mesh that the MeshRenderer on the same object draws. mesh() and sharedMesh() are the
// same object here: a mesh is never copied behind the caller's back, so code that builds or
// edits a mesh for one object gives that object a mesh of its own (as the terrain builder does)
// and code that swaps in a shared mesh (ball skins) shares it.
class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  private:
    friend void RegisterRenderTypes();
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine

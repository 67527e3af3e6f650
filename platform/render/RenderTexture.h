#pragma once
#include "platform/render/Texture.h"

namespace engine {

// A texture that a camera draws into (the truck reveal shown in a raw image). Nothing is drawn
// here: it records its size and how often a camera rendered into it.
class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height, int depth = 24);

    int depth() const { return depth_; }
    bool isCreated() const { return created_; }
    void Create() { created_ = true; }
    void Release() { created_ = false; }

    // Called by the camera that targets this texture.
    void RecordRender() { ++renderCount_; }
    int renderCount() const { return renderCount_; }

  private:
    int depth_;
    bool created_ = false;
    int renderCount_ = 0;
};

}  // namespace engine

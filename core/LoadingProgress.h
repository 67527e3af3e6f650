#pragma once
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The start-up loading bar: its first child is the bar image (fill amount 0..1), its second the
// percentage label. The bar runs in three linear steps to 0.99 over 4.5 s and then opens the
// start-up gate of "GameInit".
class LoadingProgress : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "LoadingProgress";

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    void FillTo(float value, float seconds, std::function<void()> then);
    void OpenGate();

    engine::Handle<engine::Image> fill_;
    engine::Handle<engine::Text> num_;
};

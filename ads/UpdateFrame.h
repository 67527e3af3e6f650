#pragma once
// Sets the engine's target frame rate when created and, if showFPS is on, shows the frames
// counted in each half second of real time, doubled. With showFPS off its label is made fully
// transparent and it does nothing more. Survives scene loads.
#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

class UpdateFrame : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "UpdateFrame";
    static constexpr float fpsMeasurePeriod = 0.5f;

    engine::Handle<engine::Text> m_Text;
    std::int32_t FPS = 60;  // the target frame rate it sets
    bool showFPS = false;
    std::int32_t m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0.0f;
    std::int32_t m_CurrentFps = 0;

    void Awake() override;
    void Update() override;
};

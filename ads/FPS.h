#pragma once
// A frame-rate counter for testers: the mean of the frames' instantaneous rates over each
// second of real time, shown as "FPS:" and two decimals (15.00 until the first second ends).
// Survives scene loads.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

class FPS : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "FPS";

    engine::Handle<engine::Text> fpsText;
    float updateInterval = 1.0f;
    float accumulated = 0.0f;
    float frames = 0.0f;
    float timeRemaining = 0.0f;
    float lastSample = 0.0f;
    float fps = 15.0f;

    void Start() override;
    void Update() override;
};

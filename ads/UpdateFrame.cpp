/*
 * Applies the target frame rate once, then optionally counts frames against a real-time deadline
 * and writes the rate to a label. Update keeps measuring even when no label is set.
 */
#include "ads/UpdateFrame.h"

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/math/Color.h"

void UpdateFrame::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    engine::Application::setTargetFrameRate(FPS);
    engine::Text* label = m_Text.get();
    if (!showFPS) {
        if (label) {
            label->setColor(engine::Color::clear());
        }
        return;
    }
    if (label) {
        label->setColor(engine::Color::green());
    }
    m_FpsNextPeriod = engine::Time::realtimeSinceStartup() + fpsMeasurePeriod;
}

void UpdateFrame::Update() {
    if (!showFPS) {
        return;
    }
    ++m_FpsAccumulator;
    if (engine::Time::realtimeSinceStartup() <= m_FpsNextPeriod) {
        return;
    }
    // Frames divided by the window length give a rate: 30 frames in 0.5 s show as 60.
    m_CurrentFps = static_cast<std::int32_t>(m_FpsAccumulator / fpsMeasurePeriod);
    m_FpsAccumulator = 0;
    // Advancing from the old deadline, not from the current time, keeps a late frame from shifting
    // the later windows.
    m_FpsNextPeriod += fpsMeasurePeriod;
    if (engine::Text* label = m_Text.get()) {
        label->setText(std::to_string(m_CurrentFps));
    }
}

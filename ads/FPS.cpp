#include "ads/FPS.h"

#include "platform/engine/Format.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

void FPS::Start() {
    engine::DontDestroyOnLoad(gameObject());
    timeRemaining = updateInterval;
    lastSample = engine::Time::realtimeSinceStartup();
}

void FPS::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    const float dt = now - lastSample;
    // A frame that took no measurable real time has no rate; it is left out of the mean
    // rather than turning it infinite.
    if (dt > 0.0f) {
        lastSample = now;
        frames += 1.0f;
        accumulated += 1.0f / dt;
        timeRemaining -= dt;
        if (timeRemaining <= 0.0f) {
            fps = accumulated / frames;
            timeRemaining = updateInterval;
            accumulated = 0.0f;
            frames = 0.0f;
        }
    }
    if (engine::Text* label = fpsText.get()) {
        label->setText("FPS:" + engine::Format::Fixed(fps, 2));
    }
}

#pragma once
// Shared test helpers: a fresh engine per test and a component that records its callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace enginetest {

// One engine per test, torn down afterwards (objects destroyed with their callbacks).
class EngineTest : public ::testing::Test {
  protected:
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

    // Torn down here, while the derived fixture's members (logs the callbacks write) still live.
    void TearDown() override { runtime.reset(); }

    // A fresh engine that reads the shipped assets (resources, scenes, build settings).
    void UseShippedAssets() {
        runtime.reset();
        engine::RuntimeOptions options;
        options.assetsDir = GAME_ASSETS_DIR;
        runtime = std::make_unique<engine::Runtime>(options);
    }

    void Frames(int n, float dt = 1.0f / 60.0f) { runtime->RunFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60.0f) { runtime->RunFor(s, dt); }
    engine::GameObject* Make(const std::string& name) { return engine::GameObject::Create(name); }
};

// Appends "<label>.<Callback>" to a shared log for every lifecycle callback.
class Recorder : public engine::Component {
  public:
    Recorder() = default;
    Recorder(std::vector<std::string>* log, std::string label)
        : log_(log), label_(std::move(label)) {}

    std::vector<std::string>* log_ = nullptr;
    std::string label_;
    std::function<void(Recorder&, const std::string&)> onCallback;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(const std::string& what) {
        if (log_) {
            log_->push_back(label_ + "." + what);
        }
        if (onCallback) {
            onCallback(*this, what);
        }
    }
};

// Keeps only the entries whose callback is one of `kinds` (e.g. {"Awake", "OnEnable"}).
std::vector<std::string> Only(const std::vector<std::string>& log,
                              const std::vector<std::string>& kinds);

}  // namespace enginetest

#pragma once
// A fixture for the module's network side: a fresh engine, the fake cross-promotion server on a
// loopback port and the module's transport configured for it, frames pumped on the wall clock
// while awaiting.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "cross_promotion/CrossPromotionTypes.h"
#include "cross_promotion/archive/ArchiveManager.h"
#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/network/HttpManager.h"
#include "cross_promotion/network/NetworkConfig.h"
#include "cross_promotion/ui/UIManager.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/render/ImageFileDecoder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeCrossPromotionServer.h"
#include "tests/support/FramePump.h"
#include "tests/support/LoopbackServer.h"

namespace cptest {

using namespace std::chrono_literals;
using testsupport::FakeCrossPromotionServer;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;

// A configuration aimed at a loopback server: API and pictures on the same host, pictures
// under "/res"; no cache, short time-outs, quick back-off unless a test wants the real one.
inline std::shared_ptr<CrossPromotion::Network::NetworkConfig> LoopbackConfig(
    const std::string& baseUrl) {
    auto config = std::make_shared<CrossPromotion::Network::NetworkConfig>();
    config->_baseUrl = baseUrl;
    config->_resourceBaseUrl = baseUrl + "/res";
    config->_requestTimeoutSeconds = 5;
    config->_connectTimeoutSeconds = 2;
    config->_downloadTimeoutSeconds = 5;
    config->_retryDelaySeconds = 0.05f;
    config->_enableApiResponseCache = false;
    return config;
}

class CrossPromotionNetTest : public enginetest::EngineTest {
  protected:
    LoopbackServer loopback;
    FakeCrossPromotionServer server{loopback};
    std::shared_ptr<CrossPromotion::Network::NetworkConfig> config =
        LoopbackConfig(loopback.baseUrl());
    engine::LogCapture log;

    void SetUp() override {
        RegisterCrossPromotionTypes();
        engine::ImageFileDecoder::Install(*runtime);
    }

    // A fresh engine (the servers stay), set up like the first.
    void Restart() {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        SetUp();
    }

    // The transport on its own object, configured as `config` says (set it up first).
    CrossPromotion::Network::HttpManager& Transport() {
        if (auto* existing = CrossPromotion::Network::HttpManager::Existing()) {
            return *existing;
        }
        engine::GameObject* holder = engine::GameObject::Create("Transport");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<CrossPromotion::Network::HttpManager>();
        manager->_networkConfig = config;
        holder->SetActive(true);
        return *manager;
    }

    // The module's root as a scene holds it: transport, server client, archive, widgets and
    // core on one object, switched on at once; returns the core.
    CrossPromotion::Core::CrossPromotionCore& StartModule() {
        engine::GameObject* root = engine::GameObject::Create("CrossPromotion");
        root->SetActive(false);
        root->AddComponent<CrossPromotion::Network::HttpManager>()->_networkConfig = config;
        root->AddComponent<CrossPromotion::Network::HttpHandler>();
        root->AddComponent<CrossPromotion::Archive::ArchiveManager>();
        root->AddComponent<CrossPromotion::UI::UIManager>();
        auto* core = root->AddComponent<CrossPromotion::Core::CrossPromotionCore>();
        root->SetActive(true);
        return *core;
    }

    // Frames until the start-up has read the user's points (or the cap).
    bool UntilStartedUp(const CrossPromotion::Core::CrossPromotionCore& core) {
        const std::int64_t id = server.state().userId;
        return testsupport::PumpWallClock(
                   *runtime, [&] { return core.UserData() && core.UserData()->id == id; })
            .done;
    }

    // Runs frames (wall-clock deltas) until the task ends; its value.
    template <class T>
    T Await(engine::Task<T>& task, std::chrono::milliseconds cap = 20s) {
        const testsupport::PumpResult pumped = testsupport::PumpWallClock(
            *runtime, [&] { return task.IsCompleted(); }, cap);
        EXPECT_TRUE(pumped.done) << "the task did not end within the cap";
        return task.Result();
    }
    template <class T>
    T Await(engine::Task<T>&& task, std::chrono::milliseconds cap = 20s) {
        engine::Task<T> held = std::move(task);
        return Await(held, cap);
    }
    void PumpFor(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        testsupport::PumpWallClock(
            *runtime, [&] { return std::chrono::steady_clock::now() >= until; }, span + 1s);
    }
};

}  // namespace cptest

/*
 * Builds the whole cross-promotion module on one root object and drives it against a fake HTTP
 * server on the loopback address. Requests leave through the module's own network components, and
 * the answers come from the state held by the fake server, so a test changes that state and then
 * waits for the module to show it. StartModule has to run before anything that looks for panels,
 * because it creates the panel manager and the rest of the module. Answers arrive while frames are
 * pumped in real time, so results are awaited with Until and not read straight after a request.
 */
#pragma once
// The module as the level scene holds it (transport, server client, archive, core and the
// panel manager on its canvas, with the shipped entry widgets and panel templates) against
// the fake cross-promotion server on 127.0.0.1, over real HTTP. Installed packages are a set
// the test changes; frames run on the wall clock while a server answer is awaited.
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "cross_promotion/archive/ArchiveManager.h"
#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/network/HttpManager.h"
#include "cross_promotion/network/NetworkConfig.h"
#include "platform/engine/UrlOpener.h"
#include "platform/java/FakeAndroid.h"
#include "platform/java/FakeJavaScope.h"
#include "platform/render/ImageFileDecoder.h"
#include "platform/ui/CanvasScaler.h"
#include "tests/cross_promotion/CrossPromotionNetTest.h"
#include "tests/cross_promotion/ui/ModuleCanvasTest.h"
#include "tests/support/FakeCrossPromotionServer.h"
#include "tests/support/FramePump.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestImages.h"

namespace cptest {

class PanelServerTest : public ModuleCanvasTest {
  protected:
    // The fake server is built on this object and config takes its base URL, and members are
    // initialised in declaration order, so loopback has to stay ahead of both.
    LoopbackServer loopback;
    FakeCrossPromotionServer server{loopback};
    std::shared_ptr<CrossPromotion::Network::NetworkConfig> config =
        LoopbackConfig(loopback.baseUrl());
    engine::java::FakeJavaScope java;
    engine::java::FakeAndroid android;
    std::set<std::string> installed;
    engine::GameObject* root = nullptr;

    void SetUp() override {
        engine::ImageFileDecoder::Install(*runtime);
        // The lambda reads the set at each call, so a test can add or remove a package after SetUp
        // and the next query sees it.
        java->DefineClass("com.custom.pwAds.Utils")
            .Static("AppInstalledAndLaunchable", [this](engine::java::JavaObject, std::string pkg) {
                return installed.count(pkg) > 0;
            });
    }

    // The module's root with its entry widgets, switched on; waits for its start-up.
    CrossPromotion::Core::CrossPromotionCore& StartModule(bool waitForStartUp = true) {
        root = Make("CrossPromotion");
        // The root stays inactive while it is assembled, so the network config, the entry widgets
        // and the panel canvas rect are all in place before SetActive(true) below switches the
        // components on.
        root->SetActive(false);
        root->AddComponent<CrossPromotion::Network::HttpManager>()->_networkConfig = config;
        root->AddComponent<CrossPromotion::Network::HttpHandler>();
        root->AddComponent<CrossPromotion::Archive::ArchiveManager>();
        root->AddComponent<engine::Canvas>()->setSortingOrder(10);
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::GraphicRaycaster>();
        auto* manager = root->AddComponent<CrossPromotion::UI::UIManager>();
        for (const char* widget :
             {"Prefab/CrossPromotion/ListEntryIconButton",
              "Prefab/CrossPromotion/SlideListEntryButton", "Prefab/UIPanel/BannerListAppPanel"}) {
            const engine::GameObject* source = engine::Resources::LoadTemplate(widget);
            EXPECT_NE(source, nullptr) << widget;
            engine::GameObject* copy = engine::Instantiate(*source, &root->transform());
            // The banner list takes the name BannerListDisplay in place of its template's name. It
            // and the slide button start hidden, which leaves the icon button as the one visible
            // entry.
            if (std::string(widget).ends_with("BannerListAppPanel")) {
                copy->setName("BannerListDisplay");
                copy->SetActive(false);
            }
            if (std::string(widget).ends_with("SlideListEntryButton")) {
                copy->SetActive(false);
            }
        }
        auto owned = engine::GameObject::CreateDetached("PanelRoot");
        // The plain pointer is taken before the move, since owned is empty once the root has taken
        // the object over.
        engine::GameObject* panels = owned.get();
        root->AddChild(std::move(owned));
        auto& rect = engine::RectTransform::Of(*panels);
        // Anchors at opposite corners with a zero size delta stretch the panel root over its whole
        // parent.
        rect.setAnchors({0, 0}, {1, 1});
        rect.setSizeDelta({0, 0});
        manager->mianCanvasRootRect = &rect;
        auto* core = root->AddComponent<CrossPromotion::Core::CrossPromotionCore>();
        root->SetActive(true);
        if (waitForStartUp) {
            // Start-up counts as done when the module holds user data with the server's own id,
            // which proves that an answer came back and was stored.
            const std::int64_t id = server.state().userId;
            EXPECT_TRUE(Until([&] { return core->UserData() && core->UserData()->id == id; }))
                << "the module did not start up";
        }
        return *core;
    }

    // Frames on the wall clock until `done` holds (or the cap).
    bool Until(const std::function<bool()>& done,
               std::chrono::milliseconds cap = std::chrono::seconds(15)) {
        // False means that the cap ran out first, so callers have to check the result before
        // relying on the state they waited for.
        return testsupport::PumpWallClock(*runtime, done, cap).done;
    }
    void PumpFor(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        // The cap is one second longer than the span, so the deadline test is what ends the pump.
        testsupport::PumpWallClock(
            *runtime, [&] { return std::chrono::steady_clock::now() >= until; },
            span + std::chrono::seconds(1));
    }
    std::size_t Requests(const std::string& endpoint) const {
        return loopback.requestCount(FakeCrossPromotionServer::Path(endpoint));
    }
    // The open panel of a type, or none.
    template <class T>
    T* Open() const {
        // The first match in the manager's order wins if several panels carry the component.
        for (engine::GameObject* panel : CrossPromotion::UI::UIManager::Instance()->OpenPanels()) {
            if (T* typed = panel->GetComponent<T>()) {
                return typed;
            }
        }
        return nullptr;
    }
    const std::vector<std::string>& Opened() const {
        return runtime->Service<engine::UrlOpener>().opened();
    }
    void ServePicture(const std::string& path, int width = 8, int height = 6) {
        server.ServeImage("/res/" + path, testsupport::TestImages::Png(width, height, 9, 9, 9));
    }
};

}  // namespace cptest

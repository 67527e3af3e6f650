// The small view components: the typewriter label, the safe-area rectangle, the
// aspect-following camera, random mesh colours, pooled effects that hand themselves back, and
// the self-toggling settings menu.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/ParticleAutoDestruction.h"
#include "core/PoolManager.h"
#include "core/RandomColor.h"
#include "core/SafeArea.h"
#include "core/SettingsMenu.h"
#include "core/TextTypewriter.h"
#include "core/UICamera.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/Utf8.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Screen;

class ViewComponentsTest : public enginetest::EngineTest {
  protected:
    void TearDown() override {
        // The effect pool is static and points into the scene, so it is cleared before the engine
        // goes down. The screen size is put back last, because some tests here change it.
        ParticleAutoDestruction::SetVisitorEffectPool(nullptr);
        EngineTest::TearDown();
        Screen::SetSize(750, 1334);
    }

    struct Shown {
        double time;
        std::string text;
    };
    // Every change of `text()` over `seconds`, with the game time it was first seen.
    template <class Label>
    std::vector<Shown> Watch(const Label& label, float seconds) {
        std::vector<Shown> out;
        const double end = runtime->time().time + seconds;
        while (runtime->time().time < end) {
            // A frame runs before each sample, so the first entry is the text after one frame and
            // times are exact only to a frame. Only neighbouring equal texts are merged; a return
            // to an earlier text would add a new entry.
            Frames(1);
            if (out.empty() || out.back().text != label.text()) {
                out.push_back({runtime->time().time, label.text()});
            }
        }
        return out;
    }
};

TEST_F(ViewComponentsTest, TheTypewriterShowsEveryPrefixOneDelayApart) {
    auto* label = Make("Label")->AddComponent<engine::Text>();
    label->setText("Hello");
    auto* typewriter = label->gameObject().AddComponent<TextTypewriter>();
    // The label is assigned after the component is added, so the typewriter has to pick up the
    // text later than its own creation.
    typewriter->textComponent = label;
    const auto shown = Watch(*label, 1.0f);
    // Five letters give six states, counting the empty one. The full word is reached after about
    // half a second, so the rest of the watched second also shows that nothing changes afterwards.
    ASSERT_EQ(shown.size(), 6u);
    const std::vector<std::string> expected = {"", "H", "He", "Hel", "Hell", "Hello"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected[i]);
        if (i > 0) {
            // The tolerance is one and a half frames at 60 frames a second, 0.025 s, because a
            // change is only seen at the next frame boundary.
            EXPECT_NEAR(shown[i].time - shown[i - 1].time, 0.1, 1.5 / 60.0) << "step " << i;
        }
    }
    EXPECT_EQ(typewriter->fullText, "Hello");
}

TEST_F(ViewComponentsTest, TheTypewriterNeverCutsACharacterInHalf) {
    auto* label = Make("Label")->AddComponent<engine::Text>();
    label->setText("建造中!");
    label->gameObject().AddComponent<TextTypewriter>()->textComponent = label;
    const auto shown = Watch(*label, 1.0f);
    // Four characters give five states. The text is ten bytes long in UTF-8, three for each
    // Chinese character and one for the mark, so stepping by bytes would give eleven.
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(engine::utf8::Length(shown[i].text), i);
        // Decoding and encoding again must return the same bytes, which ties each prefix to whole
        // characters.
        EXPECT_EQ(engine::utf8::Encode(engine::utf8::Decode(shown[i].text)), shown[i].text);
    }
    EXPECT_EQ(shown.back().text, "建造中!");
}

struct CameraCase {
    const char* name;
    int width;
    int height;
    float fieldOfView;
};

class UICameraTable : public ViewComponentsTest,
                      public ::testing::WithParamInterface<CameraCase> {};

// The field of view grows in proportion to height over width, with 50 degrees at 16:9. For 1080 x
// 2340 the ratio is 2.1667 against 1.7778, a factor of 1.21875, which gives 60.9375. The wider
// tablet has 1.3333 and gets 37.5.
TEST_P(UICameraTable, TheFieldOfViewFollowsTheScreenRatio) {
    Screen::SetSize(GetParam().width, GetParam().height);
    GameObject* go = Make("UICamera");
    auto* camera = go->AddComponent<engine::Camera>();
    go->AddComponent<UICamera>();
    Frames(1);
    EXPECT_NEAR(camera->fieldOfView(), GetParam().fieldOfView, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, UICameraTable,
                         ::testing::Values(CameraCase{"nine_by_sixteen", 1080, 1920, 50.0f},
                                           CameraCase{"tall_phone", 1080, 2340, 60.9375f},
                                           CameraCase{"older_phone", 750, 1334, 50.025f},
                                           CameraCase{"tablet", 1536, 2048, 37.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewComponentsTest, TheSafeAreaSetsTheAnchorsOnceWhenCreated) {
    Screen::SetSize(750, 1624);
    // The area starts 68 above the bottom and is 1488 high, so its top is at 68 + 1488 = 1556.
    // Dividing by the screen height of 1624 gives the vertical anchors; the full width gives 0 and
    // 1.
    Screen::SetSafeArea(engine::Rect(0, 68, 750, 1488));
    GameObject* go = Make("SafeArea");
    go->AddComponent<SafeArea>();
    auto* rect = go->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << "its rectangle is added when missing";
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 68.0f / 1624.0f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 1556.0f / 1624.0f));

    Screen::SetSafeArea(engine::Rect(68, 0, 1488, 750));
    // Disabling and enabling must not recompute the anchors, even though the safe area has changed
    // in the meantime.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 68.0f / 1624.0f)) << "not followed";

    // With a screen of zero size there is nothing to divide by, so the anchors must keep their
    // starting values. The rectangle is fetched before SafeArea is added so that those values can
    // be recorded.
    Screen::SetSize(0, 0);
    GameObject* blind = Make("NoScreen");
    auto* untouched = &engine::RectTransform::Of(*blind);
    const engine::Vector2 before = untouched->anchorMin();
    blind->AddComponent<SafeArea>();
    EXPECT_EQ(untouched->anchorMin(), before);
}

TEST_F(ViewComponentsTest, ARandomColourComesFromTheSetOnEveryEnableOnTheMeshsOwnCopy) {
    auto shared = std::make_shared<engine::Material>();
    shared->setColor(engine::Color::white());
    const auto ballWith = [&](std::optional<std::vector<engine::Color>> colors) {
        // The ball is built detached so that its colours are set before it enters the scene. The
        // colour is picked on enable, and a component added to a live object could be enabled
        // before the set is assigned.
        auto detached = GameObject::CreateDetached("Ball");
        detached->AddComponent<engine::MeshRenderer>()->setSharedMaterial(shared);
        detached->AddComponent<RandomColor>()->ballColor.colors = std::move(colors);
        // The reference is taken before ownership moves into the scene; the object itself stays
        // where it is, so the reference remains valid.
        GameObject& go = *detached;
        runtime->PlaceInScene(std::move(detached), runtime->activeScene());
        return go.GetComponent<engine::MeshRenderer>();
    };
    const engine::Color red(1, 0, 0, 1);
    const engine::Color green(0, 1, 0, 1);
    engine::MeshRenderer* colourful = ballWith(std::vector<engine::Color>{red, green});
    std::set<std::string> seen;
    // Each pass reads the colour of the latest enable, then toggles the ball to draw another. If
    // both colours are equally likely, twenty draws all show the same one about once in 524,288
    // runs, so the check below is very unlikely to fail by chance.
    for (int i = 0; i < 20; ++i) {
        const engine::Color c = colourful->material()->color();
        EXPECT_TRUE(c == red || c == green);
        seen.insert(c == red ? "red" : "green");
        colourful->gameObject().SetActive(false);
        colourful->gameObject().SetActive(true);
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(shared->color(), engine::Color::white()) << "the shared material is left alone";

    // A missing set and an empty set differ: without a set the ball turns opaque black, while an
    // empty one leaves the renderer on the shared material and logs no error.
    EXPECT_EQ(ballWith(std::nullopt)->material()->color(), engine::Color(0, 0, 0, 1));
    engine::LogCapture log;
    engine::MeshRenderer* empty = ballWith(std::vector<engine::Color>{});
    EXPECT_FALSE(empty->HasOwnMaterial()) << "an empty set changes nothing";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(ViewComponentsTest, AColourSetReadsFromADocument) {
    // The loader finds components by type name, so the types must be registered before the first
    // load.
    RegisterCoreTypes();
    const auto load = [](const char* fields) {
        const std::string doc =
            std::string(R"({"components": [{"type": "RandomColor", "fields": )") + fields + "}]}";
        return engine::SceneLoader::LoadObject(nlohmann::json::parse(doc), "ball.json");
    };
    // Both notations may be mixed in one list, and a colour given with three numbers gets an alpha
    // of 1.
    const auto set = load(R"({"ballColor": {"colors": ["#FF0000", [0, 1, 0]]}})");
    EXPECT_EQ(set->GetComponent<RandomColor>()->ballColor.colors,
              (std::vector<engine::Color>{{1, 0, 0, 1}, {0, 1, 0, 1}}));
    // Null must load as no set at all and [] as a set without entries, because RandomColor treats
    // the two differently.
    EXPECT_FALSE(load(R"({"ballColor": {"colors": null}})")
                     ->GetComponent<RandomColor>()
                     ->ballColor.colors.has_value());
    EXPECT_TRUE(load(R"({"ballColor": {"colors": []}})")
                    ->GetComponent<RandomColor>()
                    ->ballColor.colors->empty());
    // A list in place of the object that holds "colors" is rejected with an exception.
    EXPECT_THROW(load(R"({"ballColor": ["#FF0000"]})"), engine::AssetError);
}

// A visitor-effect pool of one effect template: a one-second burst and a looping glow that is
// switched off, so only the burst is waited for.
class PooledEffectTest : public ViewComponentsTest {
  protected:
    // The pool keeps a plain pointer to this template, so the fixture has to own it for as long as
    // the pool may copy from it.
    std::unique_ptr<GameObject> effect = GameObject::CreateDetached("Effect");
    // These initialisers already create scene objects, which works because the base fixture is
    // constructed first. The pool line depends on poolObject being declared above it.
    GameObject* poolObject = Make("FXPool");
    PoolManager* pool = poolObject->AddComponent<PoolManager>();

    void SetUp() override {
        auto* burst = effect->AddComponent<engine::ParticleSystem>();
        burst->main.loop = false;
        burst->main.duration = 1.0f;
        auto glow = GameObject::CreateDetached("Glow");
        glow->AddComponent<engine::ParticleSystem>();
        glow->SetActive(false);
        effect->AddChild(std::move(glow));
        effect->AddComponent<ParticleAutoDestruction>();
        // Templates and count must be set before FillPool, which makes the instances from them.
        // Two instances let the tests see the order in which effects are handed out.
        pool->templates = {effect.get()};
        pool->objectsCount = 2;
        pool->FillPool();
        ParticleAutoDestruction::SetVisitorEffectPool(pool);
    }
};

TEST_F(PooledEffectTest, AFinishedEffectGoesBackToThePoolWithinAFrame) {
    GameObject* fx = pool->GetFromPool();
    Seconds(0.9f);
    EXPECT_TRUE(fx->activeSelf()) << "still playing";
    auto* burst = fx->GetComponent<engine::ParticleSystem>();
    while (!burst->isStopped()) {
        Frames(1);
    }
    // One more frame is allowed between the burst stopping and the effect noticing it and going
    // back.
    Frames(1);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(pool->availableObjects.size(), 2u);

    // A returned effect queues behind those still waiting: the next request gets the other
    // instance, and only the one after that gets fx again.
    EXPECT_EQ(pool->GetFromPool(), poolObject->child(1));
    GameObject* again = pool->GetFromPool();
    EXPECT_EQ(again, fx) << "handed out again, it plays and returns again";
    // This covers the one-second burst with a small margin, so a reused effect must play and
    // return just as it did the first time.
    Seconds(1.1f);
    EXPECT_FALSE(again->activeSelf());
}

// With no particle system to wait for, the effect counts as finished straight away and is back
// after a single frame. The static pool is switched to barePool first, as effects return to
// whichever pool is set there.
TEST_F(PooledEffectTest, AnEffectWithoutSystemsReturnsAtOnce) {
    auto bare = GameObject::CreateDetached("Bare");
    bare->AddComponent<ParticleAutoDestruction>();
    auto* barePool = Make("BarePool")->AddComponent<PoolManager>();
    barePool->templates = {bare.get()};
    barePool->objectsCount = 1;
    ParticleAutoDestruction::SetVisitorEffectPool(barePool);
    GameObject* fx = barePool->GetFromPool();
    Frames(1);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(barePool->availableObjects.size(), 1u);
}

TEST_F(PooledEffectTest, KeptEffectsAndEffectsWithoutAPoolStay) {
    GameObject* kept = pool->GetFromPool();
    kept->GetComponent<ParticleAutoDestruction>()->notBackToPool = true;
    GameObject* orphan = pool->GetFromPool();
    Frames(1);
    // The pool is removed only after the effects have started, so the burst ends at about one
    // second with nowhere to return to. The effect must then stay active and log no error.
    ParticleAutoDestruction::SetVisitorEffectPool(nullptr);
    engine::LogCapture log;
    Seconds(1.5f);
    EXPECT_TRUE(kept->activeSelf());
    EXPECT_TRUE(orphan->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(ViewComponentsTest, TheSettingsMenuTogglesItselfFromABoundButton) {
    // The document names engine UI components as well as SettingsMenu, so both sets of types are
    // registered before loading.
    engine::RegisterUITypes();
    RegisterCoreTypes();
    const auto doc = nlohmann::json::parse(R"({
      "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [
        { "name": "Gear", "components": [ { "type": "Image" },
            { "type": "Button", "fields": { "onClick": [ { "target": { "path": "Canvas/Menu" },
              "component": "SettingsMenu", "method": "ToggleActive" } ] } } ] },
        { "name": "Menu", "active": false, "components": [ { "type": "SettingsMenu" } ] } ] })");
    // The loaded object is a temporary that is destroyed at the end of this statement. The
    // button's target therefore has to be found in the copy, and the clicks below run on that
    // copy.
    GameObject* canvas = engine::Instantiate(*engine::SceneLoader::LoadObject(doc, "menu.json"));
    auto* gear = canvas->FindChild("Gear")->GetComponent<engine::Button>();
    GameObject* menu = canvas->FindChild("Menu");
    // The menu starts inactive, so the first click has to reach a component on an inactive object.
    // ToggleActive then switches the menu's own object on, and the second click switches it off.
    gear->Click();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(menu->GetComponent<SettingsMenu>()->showSettings);
    gear->Click();
    EXPECT_FALSE(menu->activeSelf());
}

}  // namespace

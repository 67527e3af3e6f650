// The editor tween-animation component inside a running engine: built on first use, steered by
// code, replayable after it completes, its own tween per copy, and read from scene documents.
#include "platform/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/LoadContext.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UICallRegistry.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// The fixture supplies a component that no frame has touched yet. Tests rely on that gap: fields
// changed and listeners added after Grow still take effect, because the tween is built from them
// only at the first Start, Play, Restart or Pause.
class TweenAnimationTest : public enginetest::EngineTest {
  protected:
    // A linear one-second grow to scale 2 that does not play by itself.
    TweenAnimation* Grow(GameObject& go) {
        // The duration is left at the component's default, and the figures below depend on it
        // being one second: half a second into a linear grow from 1 to 2 gives a scale of 1.5.
        auto* anim = go.AddComponent<TweenAnimation>();
        anim->endValueV3 = Vector3(2, 2, 2);
        anim->easeType = Ease::Linear;
        anim->autoPlay = false;
        return anim;
    }
    static float ScaleX(const GameObject& go) { return go.transform().localScale().x; }
};

TEST_F(TweenAnimationTest, AutoPlayRunsOnceAndRestartReplaysFromTheBeginning) {
    GameObject* go = Make("button");
    TweenAnimation* anim = Grow(*go);
    // Set before the first frame runs, so the component's Start already sees it and plays.
    anim->autoPlay = true;
    int completed = 0;
    anim->onComplete.AddListener([&] { ++completed; });
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(ScaleX(*go), 2.0f);
    EXPECT_EQ(completed, 1);

    anim->Restart();
    Seconds(0.5f);
    // Scale is 2 when Restart is called. A tween that read its start again would run from 2 to 2
    // and show 2 here; keeping the first start gives 1 + (2 - 1) * 0.5 = 1.5. The tolerance of
    // 0.05 allows for about 50 ms of frame rounding.
    EXPECT_NEAR(ScaleX(*go), 1.5f, 0.05f) << "from the first start value, not from 2";
    // Together with the half second above this makes 1.2 s, past the end of the second run, so the
    // same listener must have been called once more.
    Seconds(0.7f);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsAndPauseHoldsIt) {
    GameObject* go = Make("hint");
    TweenAnimation* anim = Grow(*go);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(*go), 1.0f);
    anim->Play();
    Seconds(0.5f);
    // The value is only roughly 1.5, depending on how the frames fall, so it is stored and later
    // compared with itself. The loose bound of 1.3 merely proves that Play got it moving.
    const float held = ScaleX(*go);
    EXPECT_GT(held, 1.3f);
    anim->Pause();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(*go), held);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(TweenAnimationTest, RestartAndPauseBeforeStartBuildTheTweenOnAnInactiveObject) {
    GameObject* go = Make("picture");
    // Deactivated before the component is added, so its Start has not run and Restart has to build
    // the tween itself.
    go->SetActive(false);
    TweenAnimation* anim = Grow(*go);
    anim->autoPlay = true;
    anim->Restart();
    Seconds(0.5f);
    EXPECT_NEAR(ScaleX(*go), 1.5f, 0.05f) << "tweens run on inactive objects";

    GameObject* rest = Make("rest");
    rest->SetActive(false);
    TweenAnimation* resting = Grow(*rest);
    resting->autoPlay = true;
    resting->Restart();
    // No frame runs between Restart and Pause, which is why the scale can be expected to be
    // exactly 1 at the end.
    resting->Pause();
    rest->SetActive(true);  // its Start must not play it over the pause
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(*rest), 1.0f);
}

TEST_F(TweenAnimationTest, APulseCallsItsStepHookEachLoop) {
    GameObject* go = Make("pulse");
    TweenAnimation* anim = Grow(*go);
    anim->endValueV3 = Vector3(1.2f, 1.2f, 1.2f);
    anim->duration = 0.25f;
    // With -1 the loops never run out, so the pulse goes on until something stops it, and the step
    // hook is the one to count.
    anim->loops = -1;
    anim->loopType = LoopType::Yoyo;
    int steps = 0;
    anim->onStepComplete.AddListener([&] { ++steps; });
    anim->Restart();
    // 1.05 s over loops of 0.25 s is 4.2 loops: four ends are reported and the fifth loop is a
    // fifth of the way out. Its scale is 1 + 0.2 * 0.2 = 1.04, still within the tolerance below.
    Seconds(1.05f);
    EXPECT_EQ(steps, 4);
    EXPECT_NEAR(ScaleX(*go), 1.0f, 0.05f) << "out and back twice";
}

TEST_F(TweenAnimationTest, FadeTakesTheCanvasGroupFirstThenTheGraphic) {
    GameObject* panel = Make("panel");
    panel->AddComponent<Image>();
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* icon = Make("icon");
    auto* image = icon->AddComponent<Image>();
    // The panel carries both a canvas group and an image, the icon only an image. Neither fade
    // sets autoPlay, so both rely on its default to start.
    for (GameObject* go : {panel, icon}) {
        auto* fade = go->AddComponent<TweenAnimation>();
        fade->animationType = TweenAnimationType::Fade;
        fade->endValueFloat = 0.25f;
        fade->duration = 0.2f;
    }
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    // The image on the panel keeps its full alpha: the fade drives the group alone and does not
    // dim the picture a second time.
    EXPECT_FLOAT_EQ(panel->GetComponent<Image>()->color().a, 1.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);

    // Capturing begins before the component exists, so the warning is caught whether the first
    // frame or the Restart raises it.
    LogCapture log;
    auto* nothing = Make("empty")->AddComponent<TweenAnimation>();
    nothing->animationType = TweenAnimationType::Fade;
    Frames(1);
    nothing->Restart();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "a fade needs a canvas group or a graphic"));
    EXPECT_FALSE(nothing->tween().IsActive());
}

TEST_F(TweenAnimationTest, ACopyHasItsOwnTweenAndAKilledTweenIsRebuilt) {
    GameObject* original = Make("original");
    TweenAnimation* anim = Grow(*original);
    anim->Restart();
    // The original's tween is live at this moment. The copy must come out without one, or steering
    // the copy would move the original.
    GameObject* copy = Instantiate(*original);
    TweenAnimation* copied = copy->GetComponent<TweenAnimation>();
    EXPECT_FALSE(copied->tween().IsActive());
    copied->Restart();
    // The tween is found by its game object, so this ends the original's and leaves the copy's
    // running. No frame has passed since its Restart, hence the untouched scale of 1 below.
    Tweens::Kill(original);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(*original), 1.0f);
    EXPECT_NEAR(ScaleX(*copy), 1.5f, 0.05f);

    anim->Restart();
    Seconds(0.5f);
    EXPECT_NEAR(ScaleX(*original), 1.5f, 0.05f) << "built again after the kill";
}

TEST_F(TweenAnimationTest, DestroyingTheComponentStopsItsTweenAndHooks) {
    GameObject* go = Make("gone");
    TweenAnimation* anim = Grow(*go);
    int completed = 0;
    anim->onComplete.AddListener([&] { ++completed; });
    anim->Restart();
    Seconds(0.5f);
    // Only the component goes; the game object lives on, so its scale can still be read. The
    // pointer anim must not be used after this.
    DestroyImmediate(*anim);
    const float left = ScaleX(*go);
    // Longer than the half second the tween had left, so a survivor would have reached 2 and
    // called onComplete.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(ScaleX(*go), left);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenAnimationTest, DocumentsNameEasesLoopsAndTypes) {
    // The loader can resolve the component and its enum names only once the types are registered,
    // so this comes before LoadObject.
    RegisterTweenTypes();
    auto object = SceneLoader::LoadObject(nlohmann::json::parse(R"({"name": "Pulse",
        "components": [{"type": "TweenAnimation", "fields": {"animationType": "PunchScale",
        "easeType": "OutBack", "loopType": 1, "loops": -1, "endValueV3": [0.2, 0.2, 0]}}]})"),
                                          "pulse.json");
    const auto* anim = object->GetComponent<TweenAnimation>();
    EXPECT_EQ(anim->animationType, TweenAnimationType::PunchScale);
    EXPECT_EQ(anim->easeType, Ease::OutBack);
    // The document gives the loop type as the number 1 and the ease as a name; both spellings are
    // accepted.
    EXPECT_EQ(anim->loopType, LoopType::Yoyo);
    EXPECT_EQ(anim->loops, -1);
    // An unknown name and a number outside the enum both have to fail the load with an AssetError
    // instead of falling back to a default.
    for (const char* bad : {R"("easeType": "Springy")", R"("loopType": 7)"}) {
        const std::string doc = std::string(R"({"components": [{"type": "TweenAnimation",
            "fields": {)") + bad +
                                "}}]}";
        EXPECT_THROW(SceneLoader::LoadObject(nlohmann::json::parse(doc), "bad.json"), AssetError)
            << bad;
    }
}

// A game component whose method a document hangs on the animation's end.
struct Judge : Component {
    int calls = 0;
    void JudgeCanStop() { ++calls; }
};

TEST_F(TweenAnimationTest, ADocumentHangsGameMethodsOnTheHooksOfEachCopy) {
    RegisterTweenTypes();
    TypeRegistry::Instance().Component<Judge>("Judge");
    // Hooks in a document refer to methods by text, so the method needs registering here as well
    // as its component.
    UICallRegistry::Instance().Add<Judge>("JudgeCanStop", &Judge::JudgeCanStop);
    const auto prototype = SceneLoader::LoadObject(nlohmann::json::parse(R"({"name": "Back",
        "components": [{"type": "Judge"}, {"type": "TweenAnimation", "fields": {
        "duration": 0.2, "loops": 2, "onStepComplete": [{"target": {"path": "Back"},
        "component": "Judge", "method": "JudgeCanStop"}]}}]})"),
                                                   "back.json");
    // The target path names the root object itself. Each copy must resolve it to its own Judge,
    // not to the prototype's or the other copy's.
    GameObject* first = Instantiate(*prototype);
    GameObject* second = Instantiate(*prototype);
    // Switched off before any frame runs, so the second copy never starts and its count would
    // change only if the first copy called the wrong Judge.
    second->GetComponent<TweenAnimation>()->autoPlay = false;
    // Two loops of 0.2 s end at 0.4 s, so both step calls have happened by now.
    Seconds(0.5f);
    EXPECT_EQ(first->GetComponent<Judge>()->calls, 2);
    EXPECT_EQ(second->GetComponent<Judge>()->calls, 0) << "each copy calls its own";
}

}  // namespace

// The module's animation kit: the easing names, the ready-made animations (where they start and
// end, how long they take), the editor component with its step sequences, pausing and limits,
// and the spinner.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "cross_promotion/animation/AnimationTypes.h"
#include "cross_promotion/animation/RotateSelf.h"
#include "cross_promotion/animation/TweenerController.h"
#include "cross_promotion/animation/TweenerInspector.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace cptest {
namespace {

using CrossPromotion::Animation::TweenerController;
using CrossPromotion::Animation::TweenerInspector;
using engine::Ease;
using engine::Vector2;
using engine::Vector3;
using EaseType = TweenerController::EaseType;
using Direction = TweenerController::AnimationDirection;

// Starts animations from TweenerController, TweenerInspector and RotateSelf, then checks position,
// scale, alpha and colour at chosen moments. Tests build objects with Make, or with Canvas and
// Panel where a rectangle is needed, start an animation and move time on with Seconds, mostly in
// steps of kFrame. Start values are read before the first Seconds call, because the incoming
// animations place their object at the start as soon as they are called. Waits meant to reach the
// end run a little past the nominal duration, so that frame rounding cannot leave the last frame
// out.
constexpr float kFrame = 1.0f / 60.0f;

// The screen size is fixed because a move without a distance takes it from the canvas: with 1080 ×
// 1920 the larger side is 1920, the number the move tests expect. Another size here would change
// those results.
class TweenerTest : public enginetest::EngineTest {
  protected:
    TweenerTest() { engine::Screen::SetSize(1080, 1920); }
    // The screen size is set through a static call and outlives the fixture, so 750 × 1334 is set
    // for whatever runs next in the process.
    ~TweenerTest() override { engine::Screen::SetSize(750, 1334); }

    // A root overlay canvas covering the screen (1080 × 1920 canvas units at scale 1).
    engine::GameObject& Canvas() {
        // Each call makes a new root canvas. A test that wants two panels on the same canvas has
        // to keep the returned reference.
        engine::GameObject* root = Make("Canvas");
        root->AddComponent<engine::Canvas>();
        return *root;
    }

    // A rectangle under `parent`, anchored at `anchor`.
    static engine::GameObject& Panel(engine::GameObject& parent, const std::string& name,
                                     Vector2 anchor = {0.5f, 0.5f}) {
        auto owned = engine::GameObject::CreateDetached(name);
        // The reference is taken before ownership moves to the parent; `owned` must not be used
        // after AddChild.
        engine::GameObject& go = *owned;
        parent.AddChild(std::move(owned));
        auto& rect = engine::RectTransform::Of(go);
        // With both anchors on one point the rectangle does not stretch with its parent, so the
        // size delta below is its real size, 200 × 100.
        rect.setAnchors(anchor, anchor);
        rect.setSizeDelta({200, 100});
        rect.setAnchoredPosition({0, 0});
        return go;
    }

    // Captures log lines for the length of one test, so a message found here was written by that
    // test.
    engine::LogCapture log;
};

TEST_F(TweenerTest, EveryEasingNameStandsForItsCurveAndUnknownOnesForInOutQuad) {
    // Pairs the raw number of each easing name with its curve. 20 and -1 lie outside the listed 0
    // to 13 and must fall back to InOutQuad, the same curve that 1 and 7 give.
    const std::pair<int, Ease> table[] = {
        {0, Ease::Linear},     {1, Ease::InOutQuad},  {2, Ease::InQuad},      {3, Ease::OutQuad},
        {4, Ease::OutBounce},  {5, Ease::OutBack},    {6, Ease::OutElastic},  {7, Ease::InOutQuad},
        {8, Ease::InOutCubic}, {9, Ease::InOutQuart}, {10, Ease::InOutQuint}, {11, Ease::InOutSine},
        {12, Ease::InOutExpo}, {13, Ease::InOutCirc}, {20, Ease::InOutQuad},  {-1, Ease::InOutQuad},
    };
    for (const auto& [value, curve] : table) {
        EXPECT_EQ(TweenerController::ToEase(static_cast<EaseType>(value)), curve) << value;
    }
    EXPECT_EQ(TweenerController::DirectionVector(Direction::Left), (Vector3{-1, 0, 0}));
    EXPECT_EQ(TweenerController::DirectionVector(Direction::Down), (Vector3{0, -1, 0}));
    // A value that is no known direction gives the zero vector, so multiplying it by a distance
    // would move nothing.
    EXPECT_EQ(TweenerController::DirectionVector(static_cast<Direction>(7)), Vector3::zero());
}

// A positive distance is used as given, while 0 stands for the larger side of the canvas the
// object sits on. Left is (-1, 0, 0), so 100 starts the object at x = -100, and 0 on this canvas
// starts it at x = -1920.
TEST_F(TweenerTest, MovesInFromTheGivenDistanceOrTheCanvasLargerSide) {
    engine::GameObject* plain = Make("Plain");
    TweenerController::MoveInFrom(plain->transform(), Direction::Left, 100.0f, 0.5f);
    // Checked before any frame has run: the call itself has to put the object at its start, or it
    // would be seen at its final place first.
    EXPECT_FLOAT_EQ(plain->transform().localPosition().x, -100.0f);

    engine::GameObject& panel = Panel(Canvas(), "Panel");
    bool done = false;
    TweenerController::MoveInFrom(panel.transform(), Direction::Left, 0.0f, 0.5f, EaseType::EaseOut,
                                  [&] { done = true; });
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, -1920.0f);
    // 0.6 s passes the 0.5 s duration, so both the callback and the final position are due.
    Seconds(0.6f, kFrame);
    EXPECT_TRUE(done);
    EXPECT_NEAR(panel.transform().localPosition().x, 0.0f, 1e-3f);
}

// Guards against mixing two coordinate systems. Local position is measured from the parent's
// pivot, anchored position from the anchor; for a panel anchored in a corner the two differ, and
// taking one for the other would bring it back to the wrong place.
TEST_F(TweenerTest, ARectangleAnchoredAwayFromTheCentreComesBackToItsOwnPlace) {
    engine::GameObject& panel = Panel(Canvas(), "Corner", {0.0f, 1.0f});
    auto* rect = panel.GetComponent<engine::RectTransform>();
    rect->setAnchoredPosition({120, -80});
    // With centred pivots the top left corner lies at (-540, 960), so an anchored position of
    // (120, -80) is a local position of (-420, 880).
    const Vector3 home = panel.transform().localPosition();
    // If both positions were equal, the checks below would pass even with the two systems
    // confused, so the test stops here.
    ASSERT_NE(Vector2(home), rect->anchoredPosition()) << "the anchors are off the centre";

    TweenerController::MoveInFrom(panel.transform(), Direction::Up, 300.0f, 0.4f);
    // Up adds the distance to the local y: the panel starts 300 above its home.
    EXPECT_NEAR(panel.transform().localPosition().y, home.y + 300.0f, 1e-3f);
    Seconds(0.5f, kFrame);
    EXPECT_NEAR(rect->anchoredPosition().x, 120.0f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, -80.0f, 1e-3f);
}

// The scale of 2 and the place (10, 20) differ from the defaults on purpose: an animation that
// ended at scale 1 or at the origin would fail.
TEST_F(TweenerTest, AnimateInEndsAtItsOwnScaleFullyOpaqueAtItsPlace) {
    engine::GameObject& panel = Panel(Canvas(), "Panel");
    auto* group = panel.AddComponent<engine::CanvasGroup>();
    panel.transform().setLocalScale({2, 2, 2});
    panel.transform().setLocalPosition({10, 20, 0});

    bool done = false;
    const engine::Tween tween =
        TweenerController::AnimateIn(panel, Direction::Right, 0.5f, [&] { done = true; });
    EXPECT_EQ(panel.transform().localScale(), Vector3::zero());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Half way through the 0.5 s: the alpha has left 0, and x is still above 10 because Right
    // starts the panel on the positive side.
    Seconds(0.25f, kFrame);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_GT(panel.transform().localPosition().x, 10.0f) << "still coming in from the right";
    Seconds(0.3f, kFrame);
    EXPECT_TRUE(done);
    // The returned handle goes inactive once the animation has finished, so a caller can ask it
    // whether the panel is still moving.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(panel.transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_NEAR(panel.transform().localPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(panel.transform().localPosition().y, 20.0f, 1e-3f);
}

// The mirror of AnimateIn. This panel has an Image but no CanvasGroup, so the fade lands in the
// image's alpha, and the default distance is again the larger canvas side: 0 - 1920 = -1920.
TEST_F(TweenerTest, AnimateOutShrinksFadesAndLeaves) {
    engine::GameObject& panel = Panel(Canvas(), "Panel");
    auto* image = panel.AddComponent<engine::Image>();
    TweenerController::AnimateOut(panel, Direction::Down, 0.5f);
    Seconds(0.6f, kFrame);
    EXPECT_EQ(panel.transform().localScale(), Vector3::zero());
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_NEAR(panel.transform().localPosition().y, -1920.0f, 1e-3f);
}

// With a duration of 1 s the scale-in covers 0 to 0.6 s and the punch 0.6 to 1 s. The samples fall
// at 0.3 s (growing), 0.6 s (the border), 0.7 s (punching) and 1.05 s (finished).
TEST_F(TweenerTest, BounceInScalesInForSixTenthsThenPunchesForTheRest) {
    engine::GameObject* go = Make("Box");
    go->transform().setLocalScale({1.5f, 1.5f, 1.5f});
    bool done = false;
    TweenerController::BounceIn(*go, 1.0f, [&] { done = true; });
    EXPECT_EQ(go->transform().localScale(), Vector3::zero());
    Seconds(0.3f, kFrame);
    EXPECT_GT(go->transform().localScale().x, 0.0f);
    Seconds(0.3f, kFrame);
    // The tolerance of 0.02 allows for the border falling a frame early or late, when the punch
    // may just have begun.
    EXPECT_NEAR(go->transform().localScale().x, 1.5f, 0.02f) << "the scale-in has ended";
    Seconds(0.1f, kFrame);
    // The absolute difference is taken because a punch swings to both sides of the resting scale.
    EXPECT_GT(std::abs(go->transform().localScale().x - 1.5f), 0.005f) << "punching";
    EXPECT_FALSE(done);
    Seconds(0.35f, kFrame);
    EXPECT_TRUE(done);
    // Exact equality: the punch has to hand back the original scale without drift, or repeated
    // bounces would slowly resize the object.
    EXPECT_EQ(go->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
}

TEST_F(TweenerTest, FadesTheFirstOfGroupImageOrRendererAndAddsAGroupWithoutOne) {
    engine::GameObject* bare = Make("Bare");
    // This object has nothing that can be faded, so FadeIn attaches a CanvasGroup itself and
    // starts it at alpha 0.
    TweenerController::FadeIn(*bare, 0.2f);
    auto* added = bare->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(added, nullptr);
    EXPECT_FLOAT_EQ(added->alpha(), 0.0f);
    Seconds(0.3f, kFrame);
    EXPECT_FLOAT_EQ(added->alpha(), 1.0f);

    engine::GameObject& both = Panel(Canvas(), "Both");
    auto* group = both.AddComponent<engine::CanvasGroup>();
    auto* image = both.AddComponent<engine::Image>();
    // With both components present the group wins. Fading the image as well would multiply the two
    // alphas on screen.
    TweenerController::FadeOut(both, 0.2f);
    Seconds(0.3f, kFrame);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f) << "the group is faded, not the image";
}

TEST_F(TweenerTest, ColoursAnImageAndRefusesAnObjectWithNothingToColour) {
    engine::GameObject& panel = Panel(Canvas(), "Panel");
    auto* image = panel.AddComponent<engine::Image>();
    TweenerController::ColorTo(panel, engine::Color{1, 0, 0, 1}, 0.2f);
    Seconds(0.3f, kFrame);
    EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));

    engine::GameObject* bare = Make("Bare");
    // Unlike a fade, a colour change adds no component: it returns an inactive tween and logs a
    // warning that names the object. Callers may therefore get a handle that was never running.
    EXPECT_FALSE(TweenerController::ColorTo(*bare, engine::Color{1, 0, 0, 1}, 0.2f).IsActive());
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Warning, "No Image or SpriteRenderer found on Bare"));
}

// The timeline is ScaleIn from 0 to 0.5 s, FadeIn joined to it over the same span, and the punch
// inserted from 0.2 to 0.4 s. The samples at 0.15, 0.25 and 0.6 s fall before the punch, inside it
// and after the end.
TEST_F(TweenerTest, AStepSequenceJoinsAndInsertsItsSteps) {
    engine::GameObject& panel = Panel(Canvas(), "Panel");
    auto* group = panel.AddComponent<engine::CanvasGroup>();
    // The panel is switched off while the component is filled in, so that enabling it finds the
    // finished settings.
    panel.SetActive(false);
    auto* inspector = panel.AddComponent<TweenerInspector>();
    inspector->useSequence = true;
    inspector->autoPlayMode = TweenerInspector::AutoPlayMode::None;
    inspector->AddAnimationStep(TweenerInspector::AnimationType::ScaleIn, 0.5f);
    inspector->AddAnimationStep(TweenerInspector::AnimationType::FadeIn, 0.5f);
    inspector->animationSteps[1].playMode = TweenerInspector::StepPlayMode::Join;
    inspector->AddAnimationStep(TweenerInspector::AnimationType::MovePunch, 0.2f);
    inspector->animationSteps[2].playMode = TweenerInspector::StepPlayMode::Insert;
    // For an inserted step the delay is its start time within the sequence, not a wait after the
    // step before it.
    inspector->animationSteps[2].delay = 0.2f;
    // Default step names count from 1, so the step at index 2 is number 3.
    EXPECT_EQ(inspector->animationSteps[2].stepName, "步骤 3");
    panel.SetActive(true);

    inspector->PlayAnimation();
    EXPECT_TRUE(inspector->isPlaying());
    EXPECT_TRUE(inspector->currentSequence().IsActive());
    Seconds(0.15f, kFrame);
    EXPECT_GT(panel.transform().localScale().x, 0.0f);
    EXPECT_GT(group->alpha(), 0.0f) << "the fade runs with the scale";
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, 0.0f) << "the punch waits for 0.2 s";
    Seconds(0.1f, kFrame);
    EXPECT_NE(panel.transform().localPosition().x, 0.0f) << "the punch has started";
    Seconds(0.35f, kFrame);
    EXPECT_FALSE(inspector->isPlaying());
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "动画开始: 序列动画"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "动画完成: 序列动画"));
}

// Both halves pause after 0.2 s of a 1 s growth towards scale 3 and look again 0.3 s later. The
// single tween has held its scale exactly, while the step sequence has gone on growing.
TEST_F(TweenerTest, PausingReachesASingleTweenButNotAStepSequence) {
    engine::GameObject* single = Make("Single");
    auto* one = single->AddComponent<TweenerInspector>();
    one->animationType = TweenerInspector::AnimationType::ScaleTo;
    one->targetScale = {3, 3, 3};
    one->duration = 1.0f;
    one->PlayAnimation();
    Seconds(0.2f, kFrame);
    one->PauseAnimation();
    const float paused = single->transform().localScale().x;
    Seconds(0.3f, kFrame);
    EXPECT_FLOAT_EQ(single->transform().localScale().x, paused);
    one->ResumeAnimation();
    Seconds(0.2f, kFrame);
    EXPECT_GT(single->transform().localScale().x, paused);

    engine::GameObject* stepped = Make("Stepped");
    auto* steps = stepped->AddComponent<TweenerInspector>();
    steps->useSequence = true;
    steps->AddAnimationStep(TweenerInspector::AnimationType::ScaleTo, 1.0f);
    steps->animationSteps[0].targetScale = {3, 3, 3};
    steps->PlayAnimation();
    Seconds(0.2f, kFrame);
    // The pause reaches tweens through their target. A sequence has none, so this call leaves it
    // running, and code that relies on pausing must not use steps.
    steps->PauseAnimation();
    const float before = stepped->transform().localScale().x;
    Seconds(0.3f, kFrame);
    EXPECT_GT(stepped->transform().localScale().x, before) << "a sequence has no target";
}

// Covers the component's life: enabling captures the original look and plays, disabling stops
// where it is, and ResetToOriginal puts the captured look back.
TEST_F(TweenerTest, EnablingPlaysDisablingStopsAndResetRestoresTheStart) {
    engine::GameObject& panel = Panel(Canvas(), "Panel");
    auto* image = panel.AddComponent<engine::Image>();
    image->setColor({0.5f, 0.5f, 0.5f, 0.8f});
    panel.SetActive(false);
    auto* inspector = panel.AddComponent<TweenerInspector>();
    inspector->animationType = TweenerInspector::AnimationType::ColorTo;
    inspector->targetColor = {1, 0, 0, 1};
    inspector->duration = 0.5f;
    panel.SetActive(true);  // created and enabled: OnEnabled plays
    EXPECT_TRUE(inspector->isPlaying());
    // The original alpha comes from the image's colour, 0.8, as it was before the animation
    // changed it.
    EXPECT_FLOAT_EQ(inspector->originalAlpha(), 0.8f);
    Seconds(0.2f, kFrame);
    panel.SetActive(false);
    EXPECT_FALSE(inspector->isPlaying());
    EXPECT_FALSE(inspector->currentTween().IsActive());
    // Taken 0.2 s into a 0.5 s change, so it is a mixed colour. Completing on disable would give
    // pure red instead.
    const engine::Color stopped = image->color();
    Seconds(0.5f, kFrame);
    EXPECT_EQ(image->color(), stopped) << "stopped, not completed";
    // Works on the inactive panel too, because the captured colour is kept after the animation has
    // stopped.
    inspector->ResetToOriginal();
    EXPECT_EQ(image->color(), (engine::Color{0.5f, 0.5f, 0.5f, 0.8f}));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "动画开始: ColorTo"));
}

TEST_F(TweenerTest, TheEditorLimitsItsSettings) {
    // The types must be registered first: the loader finds a component by the type name in the
    // JSON.
    RegisterPlatformTypes();
    RegisterCrossPromotionAnimationTypes();
    // The numbers here lie outside their limits on purpose, and loading has to pull each to the
    // nearest bound: duration 10 becomes 5, delay -1 becomes 0, and a loop count of -5 becomes -1.
    const auto loaded = engine::SceneLoader::LoadObject(nlohmann::json::parse(R"({
      "name": "Animated",
      "components": [{"type": "CrossPromotion.Animation.TweenerInspector", "fields": {
        "duration": 10, "delay": -1, "punchStrength": 0.01, "targetAlpha": 2,
        "loopCount": -5, "easeType": "EaseOut", "animationType": "MoveInFromLeft",
        "autoPlayMode": "None", "loopType": "Yoyo",
        "animationSteps": [{"stepName": "pop", "animationType": "BounceIn", "playMode": "Insert",
                            "duration": 0.01, "delay": 9, "targetAlpha": -3}]}}]})"),
                                                        "Animated.json");
    const auto* inspector = loaded->GetComponent<TweenerInspector>();
    ASSERT_NE(inspector, nullptr);
    EXPECT_FLOAT_EQ(inspector->duration, 5.0f);
    EXPECT_FLOAT_EQ(inspector->delay, 0.0f);
    EXPECT_FLOAT_EQ(inspector->punchStrength, 0.1f);
    EXPECT_FLOAT_EQ(inspector->targetAlpha, 1.0f);
    EXPECT_EQ(inspector->loopCount, -1);
    EXPECT_EQ(inspector->easeType, EaseType::EaseOut);
    EXPECT_EQ(inspector->animationType, TweenerInspector::AnimationType::MoveInFromLeft);
    EXPECT_EQ(inspector->loopType, engine::LoopType::Yoyo);
    ASSERT_EQ(inspector->animationSteps.size(), 1u);
    // Steps are limited on their own as well: duration 0.01 rises to 0.1, delay 9 drops to 3 and
    // alpha -3 rises to 0.
    const auto& step = inspector->animationSteps[0];
    EXPECT_EQ(step.stepName, "pop");
    EXPECT_EQ(step.playMode, TweenerInspector::StepPlayMode::Insert);
    EXPECT_FLOAT_EQ(step.duration, 0.1f);
    EXPECT_FLOAT_EQ(step.delay, 3.0f);
    EXPECT_FLOAT_EQ(step.targetAlpha, 0.0f);
}

// One turn in 3 s averages 120 degrees a second, so 1.5 s is about 180 degrees and 3 s is back at
// the start.
TEST_F(TweenerTest, RotateSelfTurnsOnceEveryThreeSecondsForEver) {
    engine::GameObject* spinner = Make("Spinner");
    spinner->AddComponent<CrossPromotion::Utils::RotateSelf>();
    Frames(1);
    Seconds(1.5f, kFrame);
    const float half = spinner->transform().localEulerAngles().z;
    EXPECT_TRUE(half > 120.0f && half < 240.0f) << "about half way: " << half;
    Seconds(1.5f, kFrame);
    const float z = spinner->transform().localEulerAngles().z;
    // A full turn may read just above 0 or just below 360. The margin of 2 degrees is one frame of
    // movement: 120 / 60.
    EXPECT_TRUE(z < 2.0f || z > 358.0f) << z;
    // Ten more turns in coarse steps of 0.1 s, 300 frames instead of 1800, show that the spin does
    // not end after a fixed number of loops.
    Seconds(30.0f, 0.1f);
    EXPECT_TRUE(spinner->GetComponent<CrossPromotion::Utils::RotateSelf>()->spin().IsActive());
}

}  // namespace
}  // namespace cptest

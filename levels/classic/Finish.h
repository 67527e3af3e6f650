#pragma once
// The older core's goal box at the bottom of a level. It counts the balls that fall into its
// trigger down from the level's goal, fills its gauge toward the goal, and judges once: when
// no ball has arrived for waitTimer seconds it closes and wins the level if the goal was met,
// and in any case stops judging for good.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

class Finish : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Finish";
    // The gauge moves this share of the way to the goal every frame.
    static constexpr float kGaugeStep = 0.1f;

    // ---- editor values ----
    float waitTimer = 2.0f;  // seconds without a new ball before the box judges
    engine::Handle<engine::Animator> boxAnim;
    engine::Handle<engine::TextMesh> textMesh;  // balls still needed
    engine::Handle<engine::ParticleSystem> confetti;
    bool isActive = true;  // the box still judges

    // ---- state ----
    int currentAmount = 0;
    float currentPercent = 0.0f;
    float goalPercent = 0.0f;
    float timer = 0.0f;  // seconds since the last ball
    bool isComplete = false;
    engine::Handle<engine::Animator> anim;  // the gauge, on the box's own object

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    static int Goal();
    void UpdateGauge();
    void Judge();
};

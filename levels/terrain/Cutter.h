#pragma once
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/PointerEventData.h"

// The player's finger. From a press on the input area until the finger lifts, the cutter
// follows the finger on the terrain plane and cuts every region near it on every frame, with a
// looping digging sound while the finger moves sideways. One per level scene, on the object
// named "Cutter".
class Cutter : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Cutter";
    // The finger is mapped onto the terrain plane z = 0, whatever the camera's distance (z -15
    // while following, -13 in the finish view); this distance in front of the camera is the
    // fallback for a camera that does not face the plane.
    static constexpr float kFingerDepth = 15.0f;
    // The digging sound is reconsidered once more than kSoundCheckAfter cutting frames have
    // passed (every 21st), and counts the finger as moving when it went further sideways than
    // kSoundMoveThreshold since the last check: vertical strokes do not dig audibly.
    static constexpr int kSoundCheckAfter = 20;
    static constexpr float kSoundMoveThreshold = 0.05f;

    float radius = 1.0f;
    // A touch that began on the input area is held.
    bool isMoving = false;
    // Master switch of cutting; off suspends cutting without touching isMoving.
    bool canMove = true;
    // The touch area whose press starts and release ends cutting (editor-set).
    engine::Handle<engine::EventTrigger> inputButton;
    engine::Handle<engine::Camera> mainCamera;
    // Cutting frames since the last digging-sound check, and the x at that check.
    int timer = 0;
    float oldPosX = 0.0f;
    // The looping digging sound, on the cutter's own object.
    engine::Handle<engine::AudioSource> _audioSource;
    bool isPlayingSound = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Listens to the input area's press and release.
    void SetInput();
    void OnPointerDownDelegate(engine::PointerEventData& data);
    void OnPointerUpDelegate(engine::PointerEventData& data);
    // Starts cutting without a press on the input area (for binding in the editor), with the
    // cross-promotion list icon shown and its slide-list button hidden.
    void OpenIsMoving();
    void CanMove(bool value) { canMove = value; }

    // The point of the terrain plane (z = 0) under a screen position.
    static engine::Vector3 FingerOnTerrain(const engine::Camera& camera, engine::Vector2 screen);

  private:
    void FollowFinger();
    void CutActiveRegions() const;
    void UpdateDiggingSound();
    void StartDiggingSound();
    void StopDiggingSound();
};

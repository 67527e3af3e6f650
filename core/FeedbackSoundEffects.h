#pragma once
// Praise while the player wakes a level's sleeping balls: the ball counter reports the share of
// balls woken so far, and a short while later one check plays the highest praise step that the
// share has reached and that has not been played yet (a sound and a picture that pops and fades).
// Reports that arrive while a check is pending only update the share that check will read.
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class FeedbackSoundEffects : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "FeedbackSoundEffects";
    // Level clips 29 to 33 are the praise steps 0 to 4.
    static constexpr int FirstStepClip = 29;

    engine::Handle<engine::Image> image;                            // the praise picture
    std::vector<std::shared_ptr<engine::Sprite>> imageSpriteArray;  // one picture per step
    float ckeckTime = 0.0f;                                         // seconds before a check
    bool canCheck = true;             // false while a check is pending
    float RecordedPercentage = 0.0f;  // the last share reported
    // Marks the steps already played; the lowest value lets every step play.
    float maxRecordNum = std::numeric_limits<float>::lowest();

    // The share (0 to 1) of the level's peak sleeping-ball count woken so far.
    void StartCheck(float percentage);
    // Every step may play again (the level has no sleeping balls left).
    void CleanPlayedRecord() { maxRecordNum = std::numeric_limits<float>::lowest(); }

  private:
    void Check();
    void PlayStep(int step);
    void FadePicture();
};

#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>
#include "platform/render/MotionClip.h"

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Runtime.h"

namespace engine {

// One clip of a legacy Animation and its playback. Data files write a clip name, or
// {"name": "_Hand", "length": 1.5, "loop": true}.
struct AnimationState : MotionClip {
    float time = 0.0f;
    bool playing = false;
};

// The older clip player: plays one named clip at a time on scaled game time. A clip that does
// not loop stops by itself at its end. Calls are recorded ("Play(_Hand)", "Stop()").
class Animation : public Component {
  public:
    Animation() = default;
    // A copy has the same clips, all stopped.
    Animation(const Animation& other);

    // Plays the default clip (the first when none is named); false when there is none.
    bool Play();
    // Starts `clip` from its beginning and stops the others; false for an unknown clip.
    bool Play(std::string_view clip);
    void Stop();
    void Stop(std::string_view clip);
    bool isPlaying() const;
    bool IsPlaying(std::string_view clip) const;

    void AddClip(AnimationState clip) { clips_.push_back(std::move(clip)); }
    int GetClipCount() const { return static_cast<int>(clips_.size()); }
    std::vector<std::string> clipNames() const;
    const AnimationState* operator[](std::string_view clip) const;
    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool on) { playAutomatically_ = on; }

    const std::vector<std::string>& calls() const { return calls_; }

    void OnEnable() override;
    void OnDisable() override;
    void Advance(const TimeState& time);

  private:
    friend void RegisterRenderTypes();
    AnimationState* Find(std::string_view clip);

    std::vector<AnimationState> clips_;
    std::string clip_;  // the default clip
    bool playAutomatically_ = true;
    std::vector<std::string> calls_;
};

template <>
struct FieldCodec<AnimationState> {
    static void Read(const nlohmann::json& j, AnimationState& out, LoadContext& ctx) {
        out = {};
        FieldCodec<MotionClip>::Read(j, out, ctx);
    }
};

}  // namespace engine

#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/render/AssetCodec.h"

namespace engine {

// A sound: its name and how long it plays. Data files:
// {"type": "AudioClip", "fields": {"length": 1.5}} under assets/resources/Audio/<name>.json,
// named in scenes by key ("Dig", {"asset": "Dig"}).
class AudioClip : public ScriptableObject {
  public:
    AudioClip() = default;
    AudioClip(std::string name, float lengthSeconds);

    // Seconds; never negative.
    float length() const { return std::max(0.0f, length_); }

  private:
    friend void RegisterAudioTypes();
    float length_ = 0.0f;
};

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& out, LoadContext& ctx) {
        ReadAssetReference(j, out, ctx, "audio clip", "Audio");
    }
};

}  // namespace engine

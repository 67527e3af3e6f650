#pragma once
// The older core's sound: one effects source for the win, ball and hit sounds and one music
// source, both switched by one stored on/off setting ("Sound", off until the player turns it
// on). The first manager keeps itself across scene loads; a later scene's copy goes away.
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class SoundManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "SoundManager";

    // ---- editor values ----
    engine::Handle<engine::AudioSource> sfxSource;
    engine::Handle<engine::AudioSource> musicSource;
    std::shared_ptr<engine::AudioClip> winSound;
    std::shared_ptr<engine::AudioClip> ballSound;
    std::shared_ptr<engine::AudioClip> hitSound;
    bool isOn = true;  // replaced by the stored setting when the manager is created

    // The first manager, while it lives.
    static SoundManager* Instance() { return instance_.get(); }

    bool IsOn() const { return isOn; }
    // Stores the switch, turns both sources on or off with it and writes "Sound".
    void SetIsOn(bool on);

    // Each plays its clip once on the effects source; a hit is as loud as its power in percent.
    void Win();
    void Ball();
    void Hit(float power);

    void Awake() override;

  private:
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume);

    static inline engine::Handle<SoundManager> instance_;
};

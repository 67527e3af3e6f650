#pragma once
// The base of the two sound-switch holders (AudioManager in the level scene, NewAudioManager in
// the park). A holder applies the stored sound setting to the effect player it holds when it is
// created and on every switch; the flags are shared by all holders of the same class.
//
// Muting only the held player is not enough: effect players survive scene loads and the first
// one stays the registered player that the game plays through. When a scene is opened again,
// its holder holds the scene's new copy while sounds still go through the old, registered
// player. So the registered player of the held type gets the same volume too.
#include "core/TagIDs.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/PlayerPrefs.h"

template <class Self, class Player>
class AudioSwitchHolder : public engine::Component {
  public:
    // The current sound flag; the level's balls, cutter, fans and teleports read it before
    // playing some of their sounds. Off until a holder is created.
    static inline bool _soundOn = false;
    // The stored music flag (the music's volume follows SoundSwitch components instead).
    static inline bool _musicOn = false;

    // The last holder created, or none.
    static Self* Instance() { return instance_.get(); }
    static bool SoundOn() { return _soundOn; }

    // Effect sounds on or off (the settings panel): stored, and applied to the effect player.
    static void SoundSwitch(bool isOn) { SetSound(isOn); }

    void Awake() override {
        instance_ = static_cast<Self*>(this);
        SetSound(engine::PlayerPrefs::GetInt(TagIDs::SoundEnable, 1) == 1);
        SetMusic(engine::PlayerPrefs::GetInt(TagIDs::MusicEnable, 1) == 1);
    }

  protected:
    AudioSwitchHolder() = default;
    AudioSwitchHolder(const AudioSwitchHolder&) = default;

    // The effect player set in the editor, or none.
    virtual Player* HeldPlayer() const = 0;

  private:
    static void SetSound(bool on) {
        _soundOn = on;
        engine::PlayerPrefs::SetInt(TagIDs::SoundEnable, on ? 1 : 0);
        Player* held = nullptr;
        if (const AudioSwitchHolder* holder = Instance()) {
            held = holder->HeldPlayer();
        }
        const float volume = on ? 1.0f : 0.0f;
        SetVolume(held, volume);
        if (Player* registered = Player::Instance(); registered != held) {
            SetVolume(registered, volume);
        }
    }

    static void SetMusic(bool on) {
        _musicOn = on;
        engine::PlayerPrefs::SetInt(TagIDs::MusicEnable, on ? 1 : 0);
    }

    static void SetVolume(Player* player, float volume) {
        if (!player) {
            return;
        }
        if (engine::AudioSource* source = player->audiosource.get()) {
            source->setVolume(volume);
        }
    }

    static inline engine::Handle<Self> instance_;
};

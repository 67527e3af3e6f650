#pragma once
// The base of the sound players. Every player keeps itself across scene loads and takes the
// audio source of its own object. The first player of each type registers itself as
// `Instance()`; a later copy (the one a scene brings along when it is opened again) stays
// unregistered, but it also survives loads and keeps its source. The registration is replaced
// only once the registered player is gone.
#include <type_traits>

#include "core/AudioType.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/World.h"

template <class T>
class SoundManagerBase : public engine::Component {
  public:
    // The registered player of type T, or none.
    static T* Instance() { return instance_.get(); }

    // The audio source on the player's object; empty when the object has none.
    engine::Handle<engine::AudioSource> audiosource;

    // Subclasses call this first from their own Awake.
    void Awake() override {
        static_assert(std::is_base_of_v<SoundManagerBase<T>, T>);
        engine::DontDestroyOnLoad(gameObject());
        audiosource = GetComponent<engine::AudioSource>();
        if (!instance_) {
            instance_ = static_cast<T*>(this);
        }
    }

  protected:
    SoundManagerBase() = default;
    SoundManagerBase(const SoundManagerBase&) = default;

    AudioType type = AudioType::SFX;

  private:
    static inline engine::Handle<T> instance_;
};

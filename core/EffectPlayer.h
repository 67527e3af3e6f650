#pragma once
// An effect player: numbered clips from a list set in the editor, each played once over the
// player's audio source, overlapping what is already sounding. The level scene's SFXManager and
// the park's NewSFXManager are the two players of this kind.
#include <memory>
#include <vector>

#include "core/SoundManagerBase.h"
#include "platform/audio/AudioClip.h"

template <class T>
class EffectPlayer : public SoundManagerBase<T> {
  public:
    using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

    ClipList clip_list;

    void Awake() override {
        SoundManagerBase<T>::Awake();
        this->type = AudioType::SFX;
        if (engine::AudioSource* source = this->audiosource.get()) {
            source->setPlayOnAwake(false);
            source->setLoop(false);
        }
    }

    // Clip `index` once; an index outside the list (callers use fixed numbers, and a list
    // shorter than the game expects is editor content) plays nothing.
    void PlayClip(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= clip_list.size()) {
            return;
        }
        if (engine::AudioSource* source = this->audiosource.get()) {
            source->PlayOneShot(clip_list[static_cast<std::size_t>(index)]);
        }
    }

  protected:
    EffectPlayer() = default;
    EffectPlayer(const EffectPlayer&) = default;
};

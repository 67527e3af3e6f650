#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/SoundManagerBase.h"
#include "platform/audio/AudioClip.h"

// The music player: loops clip 0 of its list from the moment it is created.
class BGMManager : public SoundManagerBase<BGMManager> {
  public:
    static constexpr std::string_view kTypeName = "BGMManager";

    std::vector<std::shared_ptr<engine::AudioClip>> bgm_clip_list;

    void Awake() override;
    // Clip `index` of the music list, looped; an index outside the list changes nothing.
    void PlayBgm(int index);
};

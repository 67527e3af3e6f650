/*
 * Sets up a looping audio source and starts the first music clip on it.
 */
#include "core/BGMManager.h"

#include "platform/engine/Debug.h"

void BGMManager::Awake() {
    SoundManagerBase::Awake();
    type = AudioType::BGM;
    if (engine::AudioSource* source = audiosource.get()) {
        source->setPlayOnAwake(true);
        source->setLoop(true);
    }
    PlayBgm(0);
}

void BGMManager::PlayBgm(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= bgm_clip_list.size()) {
        return;
    }
    const std::shared_ptr<engine::AudioClip>& clip = bgm_clip_list[static_cast<std::size_t>(index)];
    engine::AudioSource* source = audiosource.get();
    // Leaves before the source is touched, so an empty list slot does not interrupt the current
    // music.
    if (!clip || !source) {
        return;
    }
    source->setClip(clip);
    source->Play();
    engine::Debug::Log("AudioManager:PlayBgm" + clip->name());
}

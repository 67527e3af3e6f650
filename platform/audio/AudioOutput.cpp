/*
 * Keeps a list of joined sources, a global pause and volume, and a growing log of events. Sources
 * join and leave by themselves; the Animate hook then advances each enabled one, and Audible asks
 * the same sources what they sound like at the moment. Events stay in the log until Clear.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace engine {

AudioOutput::AudioOutput(Runtime& runtime) : runtime_(runtime) {
    runtime.AddHook(Phase::Animate, [this] { Advance(); });
}

std::vector<AudioEvent> AudioOutput::EventsOf(std::string_view operation) const {
    std::vector<AudioEvent> out;
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(out),
                 [&](const AudioEvent& e) { return e.operation == operation; });
    return out;
}

std::vector<AudibleVoice> AudioOutput::Audible() const {
    std::vector<AudibleVoice> out;
    for (const Handle<AudioSource>& source : sources_) {
        if (source && source->isActiveAndEnabled()) {
            source->AppendAudible(out, paused_, volume_);
        }
    }
    return out;
}

void AudioOutput::SetPaused(bool paused) {
    // Repeating the current state logs nothing, so each listener event marks a real change.
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    Record("AudioListener", "", paused ? "Pause" : "UnPause", volume_);
}

void AudioOutput::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioOutput::Record(std::string source, std::string clip, std::string operation,
                         float volume) {
    events_.push_back({runtime_.time().realTime, std::move(source), std::move(clip),
                       std::move(operation), volume});
}

void AudioOutput::Join(AudioSource& source) {
    // A source listed twice would be advanced twice a frame and play at double speed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.emplace_back(&source);
    }
}

void AudioOutput::Leave(AudioSource& source) {
    // Handles whose source is gone are swept out on the same pass.
    std::erase_if(sources_, [&](const Handle<AudioSource>& h) { return h == &source || !h; });
}

void AudioOutput::Advance() {
    const float delta = runtime_.time().unscaledDeltaTime;
    // The walk uses a copy, so a Join or Leave during it cannot invalidate the iteration.
    const std::vector<Handle<AudioSource>> snapshot = sources_;
    for (const Handle<AudioSource>& source : snapshot) {
        if (source && source->isActiveAndEnabled()) {
            source->Advance(delta, paused_);
        }
    }
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
}

}  // namespace engine

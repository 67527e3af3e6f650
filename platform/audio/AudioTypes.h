#pragma once

namespace engine {

// Registers AudioSource and AudioListener and the AudioClip data asset with the type registry.
// Call once at start-up, before loading content.
void RegisterAudioTypes();

}  // namespace engine

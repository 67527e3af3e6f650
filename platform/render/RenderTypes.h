#pragma once

namespace engine {

// Registers the render components (MeshFilter, MeshRenderer, SpriteRenderer, TrailRenderer,
// ParticleSystem, Animator, Animation, Camera, TextMesh, Light) and the render data assets
// (Material, Texture2D, Sprite, SpriteAtlas) with the type registry, so that scenes and data
// files can name them and their fields. Call once at start-up, before loading content.
void RegisterRenderTypes();

}  // namespace engine

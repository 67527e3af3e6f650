/*
 * Tells the type registry which names in scenes and data files stand for which component and asset
 * classes, and which member each field name fills. Every entry pairs a text name with a pointer to
 * member, so the registry can reach fields without the classes knowing about it. The fields common
 * to the drawing components are added by one shared lambda, and the data assets follow after the
 * components.
 */
#include "platform/render/RenderTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextAnchorCodec.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/VirtualCamera.h"

namespace engine {

// Many of these members are private, as in Renderer and MeshFilter, which name this function as a
// friend; a class with private fields needs the same before it can be listed here.
void RegisterRenderTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    using Materials = std::vector<std::shared_ptr<Material>>;
    // Adds the fields that live in the Renderer base. The parameter is auto because each component
    // has its own description type, and that makes the calls dependent, hence the "template"
    // keyword. The value types are spelled out for members that belong to the base and not to the
    // registered class.
    const auto rendererFields = [](auto& type) {
        type.template Field<Materials>("materials", &Renderer::materials_)
            .template Field<int>("sortingOrder", &Renderer::sortingOrder_)
            .template Field<std::string>("sortingLayerName", &Renderer::sortingLayerName_);
    };

    // The value is an asset key, which the codec for mesh pointers looks up in the asset table.
    registry.Component<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh_);
    // Held in a named variable because rendererFields takes a non-const reference, which cannot
    // bind to a temporary.
    auto meshRenderer = registry.Component<MeshRenderer>("MeshRenderer");
    rendererFields(meshRenderer);
    auto spriteRenderer = registry.Component<SpriteRenderer>("SpriteRenderer");
    spriteRenderer.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_);
    rendererFields(spriteRenderer);
    auto trail = registry.Component<TrailRenderer>("TrailRenderer");
    trail.Field("startColor", &TrailRenderer::startColor_)
        .Field("endColor", &TrailRenderer::endColor_)
        .Field("time", &TrailRenderer::time_)
        .Field("startWidth", &TrailRenderer::startWidth_)
        .Field("endWidth", &TrailRenderer::endWidth_)
        .Field("emitting", &TrailRenderer::emitting_);
    rendererFields(trail);

    // Registered as a single field: the settings object is read whole by the MainModule codec, so
    // a new setting is added there and not here.
    registry.Component<ParticleSystem>("ParticleSystem").Field("main", &ParticleSystem::main);
    registry.Component<Animator>("Animator")
        .Field("states", &Animator::states_)
        .Field("defaultState", &Animator::defaultState_)
        .Field("speed", &Animator::speed_)
        .Field("updateMode", &Animator::updateMode_);
    registry.Component<Animation>("Animation")
        .Field("clips", &Animation::clips_)
        .Field("clip", &Animation::clip_)
        .Field("playAutomatically", &Animation::playAutomatically_);
    // The text is what data files use and need not match the member, as with nearClipPlane and
    // near_. Renaming a member leaves the files valid; changing the text does not.
    registry.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("orthographic", &Camera::orthographic_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("nearClipPlane", &Camera::near_)
        .Field("farClipPlane", &Camera::far_)
        .Field("depth", &Camera::depth_)
        .Field("backgroundColor", &Camera::backgroundColor_)
        .Field("cullingMask", &Camera::cullingMask_);
    registry.Component<VirtualCamera>("VirtualCamera")
        .Field("follow", &VirtualCamera::follow_)
        .Field("lookAt", &VirtualCamera::lookAt_)
        .Field("followOffset", &VirtualCamera::followOffset_)
        .Field("fieldOfView", &VirtualCamera::fieldOfView_);
    registry.Component<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text_)
        .Field("color", &TextMesh::color_)
        .Field("fontSize", &TextMesh::fontSize_)
        .Field("characterSize", &TextMesh::characterSize_)
        .Field("anchor", &TextMesh::anchor_)
        .Field("alignment", &TextMesh::alignment_)
        .Field("lineSpacing", &TextMesh::lineSpacing_)
        .Field("enableAutoSizing", &TextMesh::autoSizing_);
    registry.Component<Light>("Light")
        .Field("type", &Light::type_)
        .Field("color", &Light::color_)
        .Field("intensity", &Light::intensity_)
        .Field("range", &Light::range_)
        .Field("shadows", &Light::shadows_);

    registry.Asset<Material>("Material")
        .Field("shader", &Material::shaderName_)
        .Field("color", &Material::color_)
        .Field("mainTexture", &Material::mainTexture_)
        .Field("properties", &Material::properties_);
    registry.Asset<Texture2D>("Texture2D").Field<Texture::Size>("size", &Texture::size_);
    // The rectangle given to Sprite::Create has no field here, so a sprite read from data gets its
    // extent from size or else from its texture.
    registry.Asset<Sprite>("Sprite")
        .Field("texture", &Sprite::texture_)
        .Field("size", &Sprite::size_)
        .Field("pivot", &Sprite::normalizedPivot_)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit_);
    registry.Asset<SpriteAtlas>("SpriteAtlas").Field("sprites", &SpriteAtlas::sprites_);
}

}  // namespace engine

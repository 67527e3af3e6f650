/*
 * Copies a trail's settings but leaves out clearCount_, which starts at 0; a new setting must be
 * added to this list too.
 */
#include "platform/render/TrailRenderer.h"

namespace engine {

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      startColor_(other.startColor_),
      endColor_(other.endColor_),
      time_(other.time_),
      startWidth_(other.startWidth_),
      endWidth_(other.endWidth_),
      emitting_(other.emitting_) {}

}  // namespace engine

#include "levels/ui/TrailColor.h"

#include "levels/Ball.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

namespace {

// The colour the ball shows: gold for the texture skin, else its first material's.
engine::Color BallColour(const Ball& ball) {
    if (ball.isChangeTexture) {
        return TrailColor::kTextureSkinColor;
    }
    // The ball colours its renderer's own copy (`mat`); the slot's material before it has one.
    if (ball.mat) {
        return ball.mat->color();
    }
    if (const engine::Renderer* renderer = ball.GetComponent<engine::Renderer>()) {
        if (const auto material = renderer->sharedMaterial()) {
            return material->color();
        }
    }
    return engine::Color::white();
}

}  // namespace

void TrailColor::OnEnable() {
    trail = GetComponent<engine::TrailRenderer>();
    const engine::GameObject* parent = gameObject().parent();
    const Ball* ball = parent ? parent->GetComponent<Ball>() : nullptr;
    engine::TrailRenderer* renderer = trail.get();
    if (!renderer || !ball) {
        return;
    }
    engine::Color colour = BallColour(*ball);
    renderer->setStartColor(colour);
    colour.a = 0.0f;
    renderer->setEndColor(colour);
}

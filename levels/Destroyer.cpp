/*
 * Swallows balls over several frames instead of removing them at once. The trigger records a ball
 * and lets it prepare itself; Update then shrinks it and draws it in until it is small enough to
 * destroy.
 */
#include "levels/Destroyer.h"

#include <algorithm>

#include "levels/Ball.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kStep = 0.1f;  // of the way to nothing, per frame
constexpr float kGoneScale = 0.01f;
}  // namespace

void Destroyer::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& ball = other.gameObject();
    if (!ball.CompareTag("Ball")) {
        return;
    }
    // A ball can enter the trigger again; a second entry would shrink it twice per frame.
    const bool known = std::any_of(items.begin(), items.end(),
                                   [&ball](const auto& item) { return item == &ball; });
    if (!known) {
        items.emplace_back(&ball);
    }
    if (Ball* b = ball.GetComponent<Ball>()) {
        b->PrepareToDestroy();
    }
}

bool Destroyer::Swallow(engine::GameObject& ball) const {
    engine::Transform& t = ball.transform();
    // Each frame keeps 90% of the scale, which never reaches zero, hence the threshold. From scale
    // 1 it takes 44 frames.
    t.setLocalScale(engine::Vector3::Lerp(t.localScale(), engine::Vector3::zero(), kStep));
    t.setPosition(engine::Vector3::Lerp(t.position(), transform().position(), kStep));
    return t.localScale().x <= kGoneScale;
}

void Destroyer::Update() {
    std::erase_if(items, [this](const engine::Handle<engine::GameObject>& item) {
        engine::GameObject* ball = item.get();
        // The ball was destroyed elsewhere, so only its entry is dropped.
        if (!ball) {
            return true;
        }
        if (!Swallow(*ball)) {
            return false;
        }
        engine::Destroy(*ball);
        return true;
    });
}

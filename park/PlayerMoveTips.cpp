/*
 * Keeps one guidance arrow aimed at the winning entry of a shared list. CheckAreaList picks the
 * entry and stores the decision in static state through ChangeArrowState; Update reads that state
 * every frame and places, turns or hides the arrow. Changing the list alone does not move the
 * arrow, so CheckAreaList has to run afterwards.
 */
#include "park/PlayerMoveTips.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tweens.h"

// A function-local static is built on the first call, so other static objects can use it in any
// start-up order.
CustomInteractiveAreaList& PlayerMoveTips::interactiveAreaList() {
    static CustomInteractiveAreaList list;
    return list;
}

PlayerMoveTips::NameTable& PlayerMoveTips::MoneyBuildingTable() {
    static NameTable table;
    return table;
}

void PlayerMoveTips::ResetForTests() {
    interactiveAreaList().Clear();
    MoneyBuildingTable().clear();
    canShowArrow_ = false;
    targetTest_.reset();
}

void PlayerMoveTips::CheckAreaList() {
    const auto& items = interactiveAreaList().items();
    if (items.empty()) {
        ChangeArrowState(false, nullptr);
        return;
    }
    const InteractiveArea* best = &items.front();
    for (const InteractiveArea& area : items) {
        // The strict comparison keeps the earlier entry on a tie: priorities 3, 1, 1 select the
        // second.
        if (area.priority < best->priority) {
            best = &area;
        }
    }
    ChangeArrowState(true, best->target);
}

void PlayerMoveTips::ChangeArrowState(bool canShow,
                                      const engine::Handle<engine::GameObject>& target) {
    if (!canShow) {
        canShowArrow_ = false;
        return;
    }
    if (target) {
        canShowArrow_ = true;
        targetTest_ = target;
    }
}

engine::Handle<engine::GameObject> PlayerMoveTips::GetMoneyPointTransform(const std::string& name) {
    NameTable& table = MoneyBuildingTable();
    // A cached handle whose object is gone tests false, so the name is searched again and the
    // entry overwritten.
    if (const auto it = table.find(name); it != table.end() && it->second) {
        return it->second;
    }
    engine::GameObject* found = engine::Find(name);
    if (!found) {
        return nullptr;
    }
    table[name] = found;
    return found;
}

void PlayerMoveTips::Start() {
    engine::SpriteRenderer* sprite = arrwoImageRenderer.get();
    if (!sprite) {
        return;
    }
    const auto fade = [sprite](float alpha, float seconds) {
        return engine::Tweens::ToAlpha([sprite] { return sprite->color(); },
                                       [sprite](engine::Color c) { sprite->setColor(c); }, alpha,
                                       seconds)
            .SetTarget(*sprite);
    };
    // With the default durations one round lasts 0.5 + 1 + 0.5 + 2 = 4 seconds.
    blink_ = engine::Tweens::NewSequence();
    blink_.Append(fade(1.0f, fadeInDuration))
        .AppendInterval(visibleDuration)
        .Append(fade(0.0f, fadeOutDuration))
        .AppendInterval(invisibleDuration)
        .SetLoops(-1)
        .SetTarget(*sprite);
}

void PlayerMoveTips::Update() {
    engine::GameObject* arrow = arrowTip.get();
    if (!arrow) {
        return;
    }
    engine::GameObject* target = targetTest_.get();
    if (!canShowArrow_ || !target) {
        arrow->SetActive(false);
        return;
    }
    const engine::Vector3 holder = transform().position();
    const float arrowY = arrow->transform().position().y;
    arrow->transform().setPosition({holder.x, arrowY, holder.z});
    const engine::Vector3 aim = target->transform().position();
    // The target takes the arrow's own height, so LookAt turns it without tilting.
    const engine::Vector3 flat{aim.x, arrowY, aim.z};
    arrow->transform().LookAt(flat);
    // Offsets of 0.6 and 0.5 count as 1.1, although the straight distance is about 0.78.
    const float distance = std::abs(holder.x - aim.x) + std::abs(holder.z - aim.z);
    arrow->SetActive(distance >= minDistanceSquared);
}

void PlayerMoveTips::OnDestroy() {
    // Stops the blink, whose callbacks hold a raw sprite pointer.
    blink_.Kill();
    interactiveAreaList().Clear();
    MoneyBuildingTable().clear();
}

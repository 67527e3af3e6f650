#pragma once
// The guidance arrow at the avatar: it points to the most urgent entry of the guidance list (the
// lowest priority, the first listed among equals) and blinks; it hides when there is nothing to
// point at, when its target is gone, and when the avatar stands within `minDistanceSquared`
// (|dx| + |dz|, not a squared length) of the target. The list, the name cache of pay spots and
// the arrow's state are shared by the park's objects, so they are static; the arrow holder
// empties the list when the park closes.
#include <map>
#include <string>
#include <string_view>

#include "park/CustomInteractiveAreaList.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Sequence.h"

class PlayerMoveTips : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PlayerMoveTips";

    engine::Handle<engine::GameObject> arrowTip;
    engine::Handle<engine::SpriteRenderer> arrwoImageRenderer;
    float minDistanceSquared = 1.0f;
    float fadeInDuration = 0.5f;
    float visibleDuration = 1.0f;
    float fadeOutDuration = 0.5f;
    float invisibleDuration = 2.0f;

    // The guidance list, created on first use.
    static CustomInteractiveAreaList& interactiveAreaList();
    // Points the arrow at the winning pair of the list, or hides it when the list is empty.
    static void CheckAreaList();
    // Hides the arrow (the target stays), or shows it at `target`; showing with no target
    // changes nothing.
    static void ChangeArrowState(bool canShow, const engine::Handle<engine::GameObject>& target);
    // The active scene object of that name (a pay spot), cached once found; none when there is
    // no such active object (nothing is cached then).
    static engine::Handle<engine::GameObject> GetMoneyPointTransform(const std::string& name);

    static bool canShowArrow() { return canShowArrow_; }
    static engine::GameObject* targetTest() { return targetTest_.get(); }
    // The list, the cache and the arrow's state back to their start (tests).
    static void ResetForTests();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    using NameTable = std::map<std::string, engine::Handle<engine::GameObject>, std::less<>>;
    static NameTable& MoneyBuildingTable();

    static inline bool canShowArrow_ = false;
    static inline engine::Handle<engine::GameObject> targetTest_;

    engine::Sequence blink_;
};

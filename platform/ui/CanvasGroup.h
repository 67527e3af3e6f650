#pragma once
// Fades and switches a whole subtree: alpha multiplies down the tree, and a group that is not
// interactable or does not block raycasts applies to every widget below it, up to a group that
// ignores its parents.
#include "platform/engine/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
  public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // What the enabled groups on `object` and above it allow.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    void Awake() override { setAlpha(alpha_); }
    std::string typeName() const override { return "CanvasGroup"; }
    static void RegisterType();

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine

#pragma once
// The logo shown over every scene of the older core. The first one keeps itself across scene
// loads; a later scene's copy removes its own logo and itself, so one logo stays on screen.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class Logo : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Logo";

    // The object tagged "Logo", found when the component is created.
    engine::Handle<engine::GameObject> logo;

    // The logo that stays, while it lives.
    static Logo* instance() { return instance_.get(); }

    void Awake() override;
    // Lets the next scene's logo take over: forgets the staying logo and destroys its object.
    void Remove();

  private:
    static inline engine::Handle<Logo> instance_;
};

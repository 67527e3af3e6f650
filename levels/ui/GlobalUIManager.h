#pragma once
// STAND-IN until the level scene's cross-promotion hooks are built (they replace this file and
// its .cpp). It offers what the running level reads: the scene's instance and the subscribable
// gem grant `addCoin` that the gem counter joins.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class GlobalUIManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "GlobalUIManager";

    // The scene's hooks, or none.
    static GlobalUIManager* instance();

    engine::Event<int> addCoin;

    void Awake() override;
};

#pragma once
// Opens the older core's scenes by build index: levels 1 to lastScene, and the scene after the
// last level for anything past it. The first loader keeps itself across scene loads and opens
// the saved level as soon as it is created; the copy that every later scene brings along goes
// away at once and does nothing else.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class Loader : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Loader";

    // ---- editor values ----
    int lastScene = 10;  // build index of the last level
    // ---- state ----
    int lastLevelIndex = 1;  // "LastLevel" as read when the loader was created

    // The first loader, while it lives.
    static Loader* instance() { return instance_.get(); }

    void Awake() override;

    // Opens the scene of lastLevelIndex.
    void LastLevel();
    // Opens the level after the current game manager's.
    void NextLevel();
    // Reloads the active scene by its build index.
    static void Restart();

    // The build index that opens level `levelIndex`.
    int SceneFor(int levelIndex) const;

  private:
    static inline engine::Handle<Loader> instance_;
};

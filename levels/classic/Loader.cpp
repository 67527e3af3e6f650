#include "levels/classic/Loader.h"

#include "levels/classic/ClassicKeys.h"
#include "levels/classic/GameManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

void Loader::Awake() {
    if (instance_ && instance_.get() != this) {
        // The first loader already opened the saved level; going on here would open it again
        // from every scene that carries a loader, over and over.
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    lastLevelIndex = engine::PlayerPrefs::GetInt(ClassicKeys::LastLevel, 1);
    LastLevel();
}

int Loader::SceneFor(int levelIndex) const {
    return levelIndex > lastScene ? ClassicKeys::AfterLastLevelScene : levelIndex;
}

void Loader::LastLevel() {
    engine::SceneManager::LoadScene(SceneFor(lastLevelIndex));
}

void Loader::NextLevel() {
    const GameManager* game = GameManager::Instance();
    if (!game) {
        return;  // the engine is shutting down
    }
    engine::SceneManager::LoadScene(SceneFor(game->level + 1));
}

void Loader::Restart() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

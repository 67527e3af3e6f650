/*
 * Awake fills the label once; a later change of the manager's level is not followed.
 */
#include "levels/classic/LevelDisplay.h"

#include <string>

#include "levels/classic/GameManager.h"

void LevelDisplay::Awake() {
    levelText = GetComponent<engine::Text>();
    const GameManager* game = GameManager::Instance();
    if (levelText && game) {
        levelText->setText("Level " + std::to_string(game->level));
    }
}

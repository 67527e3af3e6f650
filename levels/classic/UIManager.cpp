/*
 * Shows the result of a level and pays the reward its buttons ask for. GameManager's win and loss
 * events drive the panel while this component is enabled, and the button handlers go back to the
 * current manager to add the money.
 */
#include "levels/classic/UIManager.h"

#include <string>

#include "levels/classic/GameManager.h"

namespace {
using WinListener = GameManager::OnWinAction::Handler;
using LoseListener = GameManager::OnloseAction::Handler;
}  // namespace

void UIManager::Start() {
    instance_ = this;
}

void UIManager::OnEnable() {
    GameManager::OnWin += WinListener::Bind(this, &UIManager::ShowWinPanel);
    GameManager::OnLose += LoseListener::Bind(this, &UIManager::ShowLostPanel);
}

void UIManager::OnDisable() {
    // The events are static, so a listener left on them would stay registered after this scene's
    // panel is gone.
    GameManager::OnWin -= WinListener::Bind(this, &UIManager::ShowWinPanel);
    GameManager::OnLose -= LoseListener::Bind(this, &UIManager::ShowLostPanel);
}

void UIManager::ShowWinPanel(int collectedPoints) {
    ShowResult(true);
    if (collectedPointsText) {
        collectedPointsText->setText("+" + std::to_string(collectedPoints));
    }
    const GameManager* game = GameManager::Instance();
    if (levelCompletdText && game) {
        levelCompletdText->setText("Level " + std::to_string(game->level) + " completed!");
    }
}

void UIManager::ShowLostPanel() {
    ShowResult(false);
}

void UIManager::ShowResult(bool won) {
    if (gameOverAnim) {
        // Both flags are written each time, so one result clears the other.
        gameOverAnim->SetBool("Win", won);
        gameOverAnim->SetBool("Lose", !won);
    }
}

void UIManager::HideMenu() {
    if (menuAnim) {
        menuAnim->SetBool("Show", false);
    }
}

void UIManager::Next() {
    if (GameManager* game = GameManager::Instance()) {
        // Pays the collected amount times kNextMultiplier; loading the next scene is not done here
        // but in Loader::NextLevel.
        game->GetReward(kNextMultiplier);
    }
}

void UIManager::GetReward(bool success) {
    if (!success) {
        return;
    }
    if (GameManager* game = GameManager::Instance()) {
        game->GetReward(kRewardMultiplier);
    }
}

void UIManager::GetReward2(bool success) {
    if (!success) {
        return;
    }
    if (GameManager* game = GameManager::Instance()) {
        // A fixed sum that does not depend on the balls collected, so it goes straight to the
        // wallet instead of through GameManager::GetReward.
        game->wallet.Add(kFlatReward);
    }
}

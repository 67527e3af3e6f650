/*
 * Decides from three static flags whether the button should pulse. Each flag setter stores its
 * value and runs the judgement again, which restarts the pulse or sets stopAnimation_. That
 * request is carried out later by JudgeCanStop, which pauses the pulse. Because the flags and the
 * animation handle are static, callers need no button object, and Awake sets them afresh for a new
 * scene.
 */
#include "park/BackMainSceneButton.h"

#include <string>

#include "core/TagIDs.h"
#include "park/PlayerMoveTips.h"
#include "platform/engine/PlayerPrefs.h"

void BackMainSceneButton::Awake() {
    backButton = GetComponent<engine::Button>();
    buttonAnimation_ = GetComponent<engine::TweenAnimation>();
    stopAnimation_ = false;
    // With 8 saved as the next level, the label reads "Level 7".
    if (engine::Text* label = backText.get()) {
        // The level the player comes back to is the one before the saved next level.
        label->setText("Level " +
                       std::to_string(engine::PlayerPrefs::GetInt(TagIDs::SavedLevelNum, 0) - 1));
    }
    // Starts false, so the pulse waits until the ball shop has reported, even though the other two
    // start true.
    carIsNoBalls_ = false;
    buildingsCannotPurchased_ = true;
    allDiamondsHarvested_ = true;
}

void BackMainSceneButton::ResetForTests() {
    buttonAnimation_.reset();
    stopAnimation_ = false;
    carIsNoBalls_ = false;
    buildingsCannotPurchased_ = true;
    allDiamondsHarvested_ = true;
}

void BackMainSceneButton::CarIsNoBalls(bool value) {
    carIsNoBalls_ = value;
    JudgeParkInteractionConditionsCompleted();
}

void BackMainSceneButton::BuildingsCannotPurchased(bool value) {
    buildingsCannotPurchased_ = value;
    JudgeParkInteractionConditionsCompleted();
}

void BackMainSceneButton::AllDiamondsHarvested(bool value) {
    allDiamondsHarvested_ = value;
    JudgeParkInteractionConditionsCompleted();
}

void BackMainSceneButton::JudgeParkInteractionConditionsCompleted() {
    if (carIsNoBalls_ && buildingsCannotPurchased_ && allDiamondsHarvested_) {
        PlayAnimation(true);
        PlayerMoveTips::ChangeArrowState(false, nullptr);
    } else {
        stopAnimation_ = true;
    }
}

void BackMainSceneButton::PlayAnimation(bool play) {
    stopAnimation_ = !play;
    if (play) {
        if (engine::TweenAnimation* pulse = buttonAnimation_.get()) {
            pulse->Restart();
        }
    }
}

void BackMainSceneButton::JudgeCanStop() {
    // Without a request the pulse runs on into its next loop.
    if (!stopAnimation_) {
        return;
    }
    if (engine::TweenAnimation* pulse = buttonAnimation_.get()) {
        pulse->Pause();
    }
}

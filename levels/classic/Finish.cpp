/*
 * Counts balls through the trigger and decides the level from Update. Each ball restarts the
 * timer, so the verdict waits until the flow of balls has paused for longer than waitTimer. A met
 * goal goes to GameManager::PlayerWon with the number of balls collected.
 */
#include "levels/classic/Finish.h"

#include <string>

#include "levels/CameraController.h"
#include "levels/classic/ClassicKeys.h"
#include "levels/classic/GameManager.h"
#include "levels/classic/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

void Finish::Awake() {
    anim = GetComponent<engine::Animator>();
    if (textMesh) {
        textMesh->setText(std::to_string(Goal()));
    }
}

int Finish::Goal() {
    const GameManager* game = GameManager::Instance();
    return game ? game->GetGoal() : 0;
}

void Finish::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(ClassicKeys::BallTag)) {
        return;
    }
    timer = 0.0f;
    ++currentAmount;
    // The goal is asked for anew with each ball, since GameManager may recount it shortly after
    // the level starts.
    const int goal = Goal();
    if (textMesh) {
        textMesh->setText(std::to_string(goal - currentAmount));
    }
    if (currentAmount >= goal) {
        isComplete = true;
        if (textMesh) {
            textMesh->setEnabled(false);
        }
    }
    // Only the first ball moves the camera: the finish view is taken once per level.
    const engine::Vector3 at = transform().position();
    if (CameraController* camera = CameraController::Instance()) {
        camera->Finish(at.x, at.y, at.z);
    }
    if (boxAnim) {
        boxAnim->SetTrigger("Ball In");
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Ball();
    }
}

void Finish::Update() {
    UpdateGauge();
    // The timer does not run before the first ball, so a box that has received nothing is never
    // judged.
    if (currentAmount <= 0 || !isActive) {
        return;
    }
    timer += engine::Time::deltaTime();
    if (timer > waitTimer) {
        Judge();
    }
}

// A goal of no balls counts as met, rather than filling the gauge with 0 / 0.
void Finish::UpdateGauge() {
    const int goal = Goal();
    goalPercent = goal > 0 ? static_cast<float>(currentAmount) / static_cast<float>(goal) : 1.0f;
    // With 8 of 10 balls in, the target is 0.8: a gauge at 0 goes to 0.08, then to 0.152, closing
    // in by smaller and smaller steps.
    currentPercent += (goalPercent - currentPercent) * kGaugeStep;
    if (anim) {
        anim->SetFloat("CompleteLevel", currentPercent);
    }
}

void Finish::Judge() {
    // Cleared before the goal is looked at, so Update cannot judge a second time whether the level
    // was won or not.
    isActive = false;
    if (!isComplete) {
        return;
    }
    if (boxAnim) {
        boxAnim->SetTrigger("Closed");
    }
    if (GameManager* game = GameManager::Instance()) {
        game->PlayerWon(currentAmount);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Win();
    }
    if (confetti) {
        confetti->Play();
    }
}

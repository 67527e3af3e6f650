/*
 * Shrinks objects tagged "Ball" to a fixed scale, so entering again does not shrink them further.
 */
#include "levels/TruckTrigger.h"

#include "levels/LevelTweens.h"
#include "platform/physics/Collider2D.h"

void TruckTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& ball = other.gameObject();
    if (ball.CompareTag("Ball")) {
        LevelTweens::Scale(ball, {kBallScale, kBallScale, kBallScale}, kShrinkSeconds);
    }
}

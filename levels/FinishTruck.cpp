/*
 * Turns balls that enter the truck's trigger into load, countdown and pay. OnTriggerEnter2D drives
 * it: the ball moves under myBalls, the load is frozen if it has reached the next mark, and the
 * ball then counts as a bonus or a normal one. The order matters, because freezing and stars both
 * read the child count of myBalls, which must already include the new ball. Rewards go to
 * PlayerPrefs while balls arrive, whereas the ball total is banked once the truck is sent off
 * through MoveAway.
 */
#include "levels/FinishTruck.h"

#include <string>

#include "core/SFXManager.h"
#include "core/SaturatingInt.h"
#include "core/TagIDs.h"
#include "core/VibratorManager.h"
#include "levels/BallsCountLevelManager.h"
#include "levels/CameraController.h"
#include "levels/FinishPlane.h"
#include "levels/LevelBehaviour.h"
#include "levels/LevelTweens.h"
#include "levels/Star.h"
#include "levels/ui/MyUIManager.h"
#include "levels/ui/PointsAnimationController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr const char* kBallTag = "Ball";
constexpr const char* kMyBalls = "MyBalls";
constexpr float kShowCarDelay = 0.01f;
constexpr int kFreezeStep = 20;
// Heights here and in kPackedAbove are local to myBalls. A ball frozen at 1.8 settles at 1.45,
// which is still above 1.3, so ForceMoveBalls later brings it down to 1.2.
constexpr float kFrozenAbove = 1.5f;
constexpr float kFrozenTo = 1.45f;
constexpr float kSettleSeconds = 0.5f;
constexpr float kBonusSinkPerBall = 0.05f;
constexpr float kBonusSinkFloor = -1.0f;
constexpr float kCounterShrinkSeconds = 0.2f;
constexpr int kTargetReachedClip = 1;
constexpr float kLoadedBallRadius = 0.15f;
constexpr float kDriveDistance = 6.0f;
constexpr float kDriveSeconds = 2.0f;
constexpr float kForceMoveDelay = 0.1f;
constexpr float kPackedAbove = 1.3f;
constexpr float kPackedTo = 1.2f;

void PlayClip(int index) {
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(index);
    }
}

BallsCountLevelManager* Counting() {
    BallsCountLevelManager* counting = BallsCountLevelManager::instance();
    return counting ? counting : engine::FindObjectOfType<BallsCountLevelManager>();
}

// Velocities are cleared because a kinematic body ignores gravity but keeps moving at the speed it
// had. With the collider off, later balls no longer push against this one.
void Freeze(engine::GameObject& ball) {
    if (auto* collider = ball.GetComponent<engine::CircleCollider2D>()) {
        collider->setEnabled(false);
    }
    if (auto* body = ball.GetComponent<engine::Rigidbody2D>()) {
        body->setVelocity(engine::Vector2::zero());
        body->setAngularVelocity(0.0f);
        body->setBodyType(engine::RigidbodyType2D::Kinematic);
    }
}

}  // namespace

void FinishTruck::Start() {
    // The full target sinks the group by one unit in total: 40 balls give 0.025 each. A target of
    // zero or less would divide badly, so it gets no step.
    fallDistancePreBall = targetBallNum > 0 ? 1.0f / static_cast<float>(targetBallNum) : 0.0f;
    if (engine::GameObject* balls = gameObject().FindChild(kMyBalls)) {
        myBalls = balls;
    }
    const LevelBehaviour* level = GetComponentInParent<LevelBehaviour>();
    isGemLevel = level && level->isGemLevel;
    SetCounter(isGemLevel ? 0 : targetBallNum);
    // Has to be counted before any ball is loaded, since Load strips the tag this search relies
    // on. OnFirstBall derives the star thresholds from it.
    allBallNum = static_cast<int>(engine::FindGameObjectsWithTag(kBallTag).size());
    // A level that earns nothing pays what the result panel reads by default, never what an
    // earlier level stored.
    engine::PlayerPrefs::DeleteKey(TagIDs::ObtainGemNumInThisLevel);
    engine::PlayerPrefs::DeleteKey(TagIDs::StarsNum);
}

void FinishTruck::OnEnable() {
    Invoke("ShowCar", kShowCarDelay, [this] { ShowCar(); });
}

void FinishTruck::ShowCar() {
    // Restarts the tally that MoveAway banks, and does so after every enable of the truck, not
    // just the first.
    obtainBallNum = 0;
    for (const auto& car : cars) {
        if (car) {
            car->SetActive(false);
        }
    }
    if (cars.empty()) {
        return;
    }
    const int usingCar = engine::PlayerPrefs::GetInt(TagIDs::UsingCar, 0);
    // The saved index may not fit this truck's list. With 4 cars, a stored 4 or -1 shows cars[0],
    // which exists because the empty list has already returned.
    const bool known = usingCar >= 0 && usingCar < static_cast<int>(cars.size());
    const auto& shown = cars[known ? static_cast<std::size_t>(usingCar) : 0];
    if (shown) {
        shown->SetActive(true);
    }
}

void FinishTruck::SetCounter(int value) {
    if (textMesh) {
        textMesh->setText(std::to_string(value));
    }
}

// Moves the parent, so everything grouped with the truck sinks along with it. A truck without a
// parent stays at its height while counting goes on.
void FinishTruck::SinkBy(float distance) {
    engine::GameObject* group = gameObject().parent();
    if (!group) {
        return;
    }
    engine::Vector3 p = group->transform().position();
    p.y -= distance;
    group->transform().setPosition(p);
}

void FinishTruck::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& ball = other.gameObject();
    // Load removes this tag, so a ball that bounces out and in again is not counted twice.
    if (!ball.CompareTag(kBallTag)) {
        return;
    }
    // Must come before CountBall, which lowers targetBallNum; the thresholds need the untouched
    // target.
    if (isFirstBall) {
        OnFirstBall();
    }
    Load(ball);
    PlayClip(engine::Random::Range(8, 11));
    VibratorManager::UpdateTrigger(0, 0.1f);
    FreezeLoadWhenFull();
    if (isGemLevel) {
        CountBonusBall();
    } else {
        CountBall();
    }
    if (auto* collider = ball.GetComponent<engine::CircleCollider2D>()) {
        collider->setRadius(kLoadedBallRadius);
    }
}

void FinishTruck::OnFirstBall() {
    // Thresholds from the level's full target: stars for a third, two thirds and all of the
    // balls beyond the target, five short of each.
    const int beyond = (allBallNum - targetBallNum) / kStarCount;
    // With 100 balls and a target of 40, beyond is 20 and the thresholds are 55, 75 and 95. With
    // only 46 balls they are 37, 39 and 41, partly below the target, which is why AwardStars also
    // waits for the target itself.
    for (int i = 0; i < kStarCount; ++i) {
        starTargetNum[static_cast<std::size_t>(i)] = targetBallNum + beyond * (i + 1) - 5;
    }
    if (CameraController* camera = CameraController::Instance()) {
        const engine::Vector3 p = transform().position();
        camera->Finish(p.x, p.y, p.z);
        camera->RemoveAllBall();
    }
    isFirstBall = false;
}

void FinishTruck::Load(engine::GameObject& ball) {
    ball.setTag("Untagged");  // no longer a ball for the kill zone, the truck or other balls
    if (myBalls) {
        ball.SetParent(myBalls.get());
    }
}

void FinishTruck::FreezeLoadWhenFull() {
    const int loaded = loadSize();
    // The load grows by one per ball, so equality catches each mark: 50, then 70, 90 and so on.
    // Without myBalls the size stays 0 and never matches, which keeps the loop below from using an
    // empty handle.
    if (loaded != count) {
        return;
    }
    count = loaded + kFreezeStep;
    for (const auto& child : myBalls->children()) {
        Freeze(*child);
        if (child->transform().localPosition().y > kFrozenAbove) {
            LevelTweens::LocalMoveY(*child, kFrozenTo, kSettleSeconds);
        }
    }
}

void FinishTruck::CountBonusBall() {
    const engine::GameObject* group = gameObject().parent();
    // Tested before sinking, so a group starting at local height 0 stops near -1 after about 20
    // balls. Later balls still count and pay.
    if (group && group->transform().localPosition().y > kBonusSinkFloor) {
        SinkBy(kBonusSinkPerBall);
    }
    ++ballNum;
    SetCounter(ballNum);
    // Stored per ball, so the amount is up to date whenever the level ends.
    engine::PlayerPrefs::SetInt(TagIDs::ObtainGemNumInThisLevel, ballNum);
    SetPointsAnimationControllerStopAnimation();
}

void FinishTruck::CountBall() {
    if (BallsCountLevelManager* counting = Counting()) {
        counting->uiIsShow = true;  // balls are arriving: the level is not stuck
    }
    --targetBallNum;
    ++obtainBallNum;
    // Balls past the target make it negative: they no longer sink the truck or change the counter,
    // but still add to obtainBallNum and to the stars. Zero is passed once, so TargetReached runs
    // once.
    if (targetBallNum >= 0) {
        SinkBy(fallDistancePreBall);
        SetCounter(targetBallNum);
        if (targetBallNum == 0) {
            TargetReached();
        }
    }
    AwardStars();
}

void FinishTruck::TargetReached() {
    if (textMesh) {
        LevelTweens::Scale(textMesh->gameObject(), engine::Vector3::zero(), kCounterShrinkSeconds);
    }
    if (finishPlane) {
        finishPlane->gameObject().SetActive(true);
    }
    PlayClip(kTargetReachedClip);
}

void FinishTruck::AwardStars() {
    if (targetBallNum > 0) {
        return;
    }
    const int loaded = loadSize();
    // Goes upwards so that the highest star reached is written last. With thresholds 55, 75 and 95
    // and a load of 80, it writes 15 gems and 1 star, then 25 and 2, and skips the third. Below
    // the first threshold both keys stay deleted, as Start left them. A missing star object does
    // not stop the payment.
    for (int i = 0; i < kStarCount; ++i) {
        if (loaded < starTargetNum[static_cast<std::size_t>(i)]) {
            continue;
        }
        if (i < static_cast<int>(star.size()) && star[static_cast<std::size_t>(i)]) {
            star[static_cast<std::size_t>(i)]->gameObject().SetActive(true);
        }
        // 15, 25 or 35 gems for one, two or three stars.
        engine::PlayerPrefs::SetInt(TagIDs::ObtainGemNumInThisLevel, i * 10 + 15);
        engine::PlayerPrefs::SetInt(TagIDs::StarsNum, i + 1);
    }
}

void FinishTruck::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(kBallTag)) {
        return;
    }
    if (auto* body = other.gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->setBodyType(engine::RigidbodyType2D::Dynamic);
        body->setVelocity(engine::Vector2::zero());
        body->setAngularVelocity(0.0f);
    }
}

void FinishTruck::MoveAway() {
    if (fx) {
        fx->Play();
    }
    if (myBalls) {
        for (const auto& child : myBalls->children()) {
            if (auto* body = child->GetComponent<engine::Rigidbody2D>()) {
                // Kinematic bodies are not pulled by gravity, so the load rides along with its
                // parent while the truck drives.
                body->setBodyType(engine::RigidbodyType2D::Kinematic);
                body->setVelocity(engine::Vector2::zero());
            }
        }
    }
    for (const auto* block : {&block1, &block2}) {
        if (*block) {
            (*block)->SetActive(false);
        }
    }
    LevelTweens::LocalMoveX(gameObject(), transform().position().x + kDriveDistance, kDriveSeconds);
    Invoke("ForceMoveBalls", kForceMoveDelay, [this] { ForceMoveBalls(); });
    if (textMesh) {
        textMesh->gameObject().SetActive(false);
    }
    // Bonus balls were already paid as gems and stay out of the saved total. On a normal level,
    // 300 stored and 62 counted give 362, balls past the target included.
    if (!isGemLevel) {
        engine::PlayerPrefs::SetInt(
            TagIDs::AllBallNum,
            SaturatingInt::Add(engine::PlayerPrefs::GetInt(TagIDs::AllBallNum, 0), obtainBallNum));
    }
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->ClosePlayPanel();
    }
}

void FinishTruck::ForceMoveBalls() {
    if (!myBalls) {
        return;
    }
    const auto& loaded = myBalls->children();
    // The last child keeps its height. Writing the test as i + 1 also handles an empty load, where
    // size() - 1 would wrap around to a huge unsigned number.
    for (std::size_t i = 0; i + 1 < loaded.size(); ++i) {
        engine::GameObject& ball = *loaded[i];
        if (ball.transform().localPosition().y > kPackedAbove) {
            LevelTweens::LocalMoveY(ball, kPackedTo, kSettleSeconds);
        }
    }
}

void FinishTruck::SetPointsAnimationControllerStopAnimation() {
    PointsAnimationController* hints = PointsAnimationController::Instance();
    if (!hints) {
        hints = engine::FindObjectOfType<PointsAnimationController>();
    }
    if (hints) {
        hints->stopAnimation = true;
    }
    if (BallsCountLevelManager* counting = Counting()) {
        counting->uiIsShow = true;
    }
}

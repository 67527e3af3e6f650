/*
 * Drives a ball that is either asleep or active. Awake collects its components, OnEnable dresses
 * it and puts it in its starting state, and a sleeping ball becomes active when an active one
 * touches it. Colour, material and physics body follow that state, while skins and trails are read
 * from stored preferences and applied again when an event asks for it. An active ball also samples
 * its own movement for the shared count of still balls, so noMoveIsRecorded and that count have to
 * change together.
 */
#include "levels/Ball.h"

#include <cmath>
#include <string>

#include "core/AudioManager.h"
#include "core/MyEventCenter.h"
#include "core/SFXManager.h"
#include "core/VibratorManager.h"
#include "levels/BallsCountLevelManager.h"
#include "levels/CameraController.h"
#include "levels/LevelBehaviour.h"
#include "levels/ui/BallSkinManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace {

constexpr float kMinSize = 0.25f;
constexpr float kMaxSize = 0.35f;
constexpr float kSettleSeconds = 0.8f;  // a sleeping ball rolls this long, then freezes
constexpr float kChangeMeshDelay = 0.05f;
constexpr float kMinCheckTime = 0.2f;
constexpr float kMaxCheckTime = 0.5f;
constexpr float kNoMoveDistance = 0.2f;
constexpr int kSkinCount = 9;
constexpr int kTextureSkin = 9;
constexpr int kTrailCount = 3;
constexpr int kWakeClip = 12;
constexpr const char* kBallTag = "Ball";
constexpr const char* kTrailTag = "Trail";
constexpr const char* kStopMove = "StopMove";

bool KeyIsOne(const std::string& key) {
    // A key that was never stored reads as 0, which means "not chosen".
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
}

void PlayClip(int index) {
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(index);
    }
}

}  // namespace

engine::Color Ball::ColorSet::GetColor() const {
    if (isDiamond) {
        return diamondColor;
    }
    // An empty list gives opaque black, because there is no index to draw. Otherwise the upper
    // bound is excluded, so three colours give index 0, 1 or 2, and each call draws again.
    if (colors.empty()) {
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    return colors[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(colors.size())))];
}

engine::Renderer* Ball::renderer() const {
    return GetComponent<engine::Renderer>();
}

void Ball::Awake() {
    myRB = GetComponent<engine::Rigidbody2D>();
    if (engine::Renderer* r = renderer()) {
        mat = r->material();
    }
    RandomSize();
    const LevelBehaviour* level = GetComponentInParent<LevelBehaviour>();
    // A ball that has no LevelBehaviour above it counts as an ordinary one.
    isDiamondLevel = level && level->isGemLevel;
    if (isDiamondLevel) {
        SetMesh(diamondMesh);
        transform().setLocalRotation(engine::Quaternion());
        // Whatever mesh is set in the meantime is replaced by the diamond mesh again after 0.05 s.
        Invoke("ChangeMesh", kChangeMeshDelay, [this] { ChangeMesh(); });
    }
    // OnDestroy must remove these same pairs of object and method, or the event centre would keep
    // pointing at a destroyed ball.
    MyEventCenter::AddListener(MyEventType::ChangeBallSkin, this, &Ball::ChangeSkin);
    MyEventCenter::AddListener(MyEventType::ChangeBallTrail, this, &Ball::ChangeTrail);
    _audioSource = GetComponent<engine::AudioSource>();
    if (_audioSource) {
        _audioSource->setEnabled(false);
    }
    Initialized();
}

void Ball::OnEnable() {
    // The skin comes first: it can replace mat and set isChangeTexture, and SetIsActive reads both
    // to colour the ball.
    ChangeSkin();
    SetIsActive(isPreactive);
    ChangeTrail();
    // The upper bounds are excluded: the clip is 3, 4 or 5, and haveSound is 0 or 1, so about half
    // of the balls stay silent.
    soundClipIndex = engine::Random::Range(3, 6);
    haveSound = engine::Random::Range(0, 2);
    // Reported after SetIsActive, so the level's count receives the state the ball really starts
    // in.
    BallsCountLevelManager::InitiallyBallsState(IsActive());
}

void Ball::Update() {
    CheckBallMove();
}

void Ball::OnDestroy() {
    // The counts first: they must stay right even if the event centre refuses a removal.
    if (isActive_) {
        BallsCountLevelManager::ActivatedBallsDestroyed();
        if (noMoveIsRecorded) {
            --BallsCountLevelManager::noMoveBallsNum;
        }
    }
    MyEventCenter::RemoveListener(MyEventType::ChangeBallSkin, this, &Ball::ChangeSkin);
    MyEventCenter::RemoveListener(MyEventType::ChangeBallTrail, this, &Ball::ChangeTrail);
}

void Ball::SetIsActive(bool active) {
    isActive_ = active;
    if (active) {
        Activate();
    } else {
        FallAsleep();
    }
}

void Ball::Activate() {
    // A ball woken during its settle must not be frozen by the stop it scheduled when it fell
    // asleep: it would hang in mid-air while counted as active.
    CancelInvoke(kStopMove);
    // With the texture skin the ball changes to Material(1) and is not tinted; with another skin
    // it keeps its material and gets one of the active colours.
    if (isChangeTexture) {
        ApplyMaterial(
            BallSkinManager::Instance() ? BallSkinManager::Instance()->Material(1) : nullptr, false,
            {});
        engine::Debug::Log("白色");
    } else if (mat) {
        mat->setColor(activeColors.GetColor());
    }
    if (CameraController* camera = CameraController::Instance()) {
        camera->AddBall(gameObject());
    }
    if (myRB) {
        // A ball that slept may have been made kinematic; only a dynamic body falls and is pushed
        // by others.
        myRB->setBodyType(engine::RigidbodyType2D::Dynamic);
    }
}

void Ball::FallAsleep() {
    // A ball that starts asleep is therefore sized twice, and the size drawn here replaces the one
    // from Awake.
    RandomSize();
    if (mat) {
        mat->setColor(inactiveColor);
    }
    // A hanging ball is held at once and needs no delayed stop. The others keep their body type
    // for 0.8 s, so they can come to rest on what lies below.
    if (isHangInTheAir) {
        if (myRB) {
            myRB->setBodyType(engine::RigidbodyType2D::Kinematic);
        }
        return;
    }
    Invoke(kStopMove, kSettleSeconds, [this] { StopMove(); });
}

void Ball::RandomSize() {
    const float size = engine::Random::Range(kMinSize, kMaxSize);
    transform().setLocalScale({size, size, size});
}

// The renderer shows `material` (when there is one); `mat` follows, so that later colour
// changes reach what the renderer draws.
void Ball::ApplyMaterial(const std::shared_ptr<engine::Material>& material, bool colourIt,
                         engine::Color colour) {
    engine::Renderer* r = renderer();
    // Nothing changes without a renderer or a material, so mat still refers to what was drawn
    // before.
    if (!r || !material) {
        return;
    }
    r->setMaterial(material);
    mat = r->material();  // the renderer's own copy: colouring it never recolours other balls
    if (colourIt) {
        mat->setColor(colour);
    }
}

void Ball::ChangeSkin() {
    // Diamond balls keep their own mesh and material whatever skin is chosen.
    if (isDiamondLevel) {
        return;
    }
    // Every chosen skin is applied in turn, so the highest chosen one is worn.
    for (int skin = 1; skin <= kSkinCount; ++skin) {
        // For skin 5 the key is "Skin5isUsing". When no key holds 1, the ball keeps its present
        // look.
        if (KeyIsOne("Skin" + std::to_string(skin) + "isUsing")) {
            WearSkin(skin);
        }
    }
}

void Ball::WearSkin(int skin) {
    const BallSkinManager* skins = BallSkinManager::Instance();
    if (!skins || !skins->ballSkinInfo) {
        engine::Debug::LogWarningf("Ball: skin {} is chosen but no skin data is loaded", skin);
        return;
    }
    // Skins are numbered from 1 and entries from 0, so skin 1 reads entry 0. A missing entry
    // leaves the mesh alone, but the material below is still applied.
    if (const BallSkinInfo::BallSkinData* entry = skins->ballSkinInfo->Entry(skin - 1)) {
        SetMesh(entry->ballMesh);
    }
    // Skin 9 brings its colours in Material(1), so that one is left untinted; the sleeping look is
    // Material(0) in the inactive colour, as for the other skins.
    if (skin == kTextureSkin) {
        isChangeTexture = true;
        if (isPreactive) {
            ApplyMaterial(skins->Material(1), false, {});
        } else {
            ApplyMaterial(skins->Material(0), true, inactiveColor);
        }
    } else {
        isChangeTexture = false;
        ApplyMaterial(skins->Material(0), true,
                      isPreactive ? activeColors.GetColor() : inactiveColor);
    }
    ChangeTrail();
}

void Ball::DestroyTrails() {
    for (const auto& child : gameObject().children()) {
        if (child->CompareTag(kTrailTag)) {
            engine::Destroy(*child);
        }
    }
}

void Ball::ChangeTrail() {
    // Without templates nothing could replace a trail, so any present one is left in place.
    if (ballTrail.empty()) {
        return;
    }
    DestroyTrails();
    int trail = 0;
    // The highest chosen number wins: with trails 1 and 3 both chosen, trail is 3 and the template
    // is ballTrail[2].
    for (int n = 0; n <= kTrailCount; ++n) {
        if (KeyIsOne("BallTrail" + std::to_string(n) + "isUsing")) {
            trail = n;
        }
    }
    if (trail == 0) {
        return;  // trail 0 is "no trail"
    }
    // The list is filled per ball and may hold fewer templates than there are trail numbers.
    if (trail > static_cast<int>(ballTrail.size())) {
        engine::Debug::LogErrorf("Ball: no template for trail {} on '{}'", trail, name());
        return;
    }
    if (const engine::GameObject* trailTemplate =
            ballTrail[static_cast<std::size_t>(trail - 1)].get()) {
        engine::Instantiate(*trailTemplate, &transform());
    } else {
        engine::Debug::LogErrorf("Ball: the template of trail {} on '{}' is gone", trail, name());
    }
}

void Ball::StopMove() {
    if (!myRB) {
        return;
    }
    // The speeds are cleared before the change of type, because a kinematic body keeps moving at
    // the velocity it has.
    myRB->setVelocity(engine::Vector2::zero());
    myRB->setAngularVelocity(0.0f);
    myRB->setBodyType(engine::RigidbodyType2D::Kinematic);
}

void Ball::SetMesh(const std::shared_ptr<engine::Mesh>& mesh) {
    if (auto* filter = GetComponent<engine::MeshFilter>()) {
        filter->setSharedMesh(mesh);
    }
}

void Ball::ChangeMesh() {
    SetMesh(diamondMesh);
}

// Takes the ball off the camera's list and lets it fall freely, but leaves the destroying to the
// caller.
void Ball::PrepareToDestroy() {
    if (CameraController* camera = CameraController::Instance()) {
        camera->RemoveBall(gameObject());
    }
    if (myRB) {
        myRB->setBodyType(engine::RigidbodyType2D::Dynamic);
    }
}

// The shared ball counts are not touched here; OnDestroy corrects them however the ball came to be
// destroyed.
void Ball::DestorySelf() {
    PrepareToDestroy();
    engine::Destroy(gameObject());
}

void Ball::Initialized() {
    noMoveIsRecorded = false;
    oldPosition = transform().position();
    // Each ball draws its own interval of 0.2 to 0.5 s, which spreads the checks of many balls
    // over different frames.
    checkTime = engine::Random::Range(kMinCheckTime, kMaxCheckTime);
    timing = 0.0f;
    checkNoMoveMax = kNoMoveDistance;
}

void Ball::CheckBallMove() {
    // Sleeping balls are not sampled, so they never enter the count of still balls.
    if (!isActive_ || !BallsCountLevelManager::needCheckBallsMoveToShowUI) {
        return;
    }
    // The frame that reaches the limit only adds its time; the next one samples. With an interval
    // of 0.25 s and frames of 0.1 s, three frames add up to 0.3 s and the fourth samples.
    if (timing < checkTime) {
        timing += engine::Time::deltaTime();
        return;
    }
    timing = 0.0f;
    const engine::Vector3 now = transform().position();
    // The distances along the axes are added up: a step of 0.15 in x and 0.1 in y counts as 0.25
    // and passes the limit of 0.2, though the straight line is only about 0.18.
    const float moved = std::fabs(now.x - oldPosition.x) + std::fabs(now.y - oldPosition.y) +
                        std::fabs(now.z - oldPosition.z);
    // The count changes only when the recorded state flips, so a ball is counted once however long
    // it lies still. A movement of exactly the limit flips nothing.
    if (noMoveIsRecorded) {
        if (moved > checkNoMoveMax) {
            noMoveIsRecorded = false;
            --BallsCountLevelManager::noMoveBallsNum;
        }
    } else if (moved < checkNoMoveMax) {
        noMoveIsRecorded = true;
        ++BallsCountLevelManager::noMoveBallsNum;
    }
    // The next sample is measured from here, so a ball that creeps less than the limit per
    // interval still counts as still.
    oldPosition = now;
}

void Ball::PlayCollisionSound() const {
    // Only balls that started active make this sound; one that was woken later stays silent.
    if (AudioManager::_soundOn && haveSound == 1 && isPreactive) {
        PlayClip(soundClipIndex);
    }
}

void Ball::PlayWakeEffect(const Ball& waker) const {
    auto* effect = waker.GetComponentInChildren<engine::ParticleSystem>();
    if (!effect) {
        return;
    }
    PlayClip(kWakeClip);
    // The effect leaves the waking ball, so each ball shows it only for the first ball it wakes.
    effect->gameObject().SetParent(waker.gameObject().parent());
    // Set before Play so that the first particles already have it. The colour is drawn anew, so
    // with several active colours it may differ from the one the ball wears.
    effect->main.startColor = activeColors.GetColor();
    effect->Play();
    VibratorManager::UpdateTrigger(0, 0.1f);
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    PlayCollisionSound();
    const engine::GameObject* other = collision.gameObject();
    // An active ball stops here, so a ball is woken and counted only once.
    if (isActive_ || !other || !other->CompareTag(kBallTag)) {
        return;
    }
    const Ball* waker = other->GetComponent<Ball>();
    // Two sleeping balls that touch leave each other asleep; the other one must already be active.
    if (!waker || !waker->IsActive()) {
        return;
    }
    SetIsActive(true);
    PlayWakeEffect(*waker);
    BallsCountLevelManager::ActivateInactiveBalls();
}

void engine::FieldCodec<Ball::ColorSet>::Read(const nlohmann::json& j, Ball::ColorSet& out,
                                              LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a colour set {\"colors\", \"diamondColor\", \"isDiamond\"}");
    }
    // Starting from a fresh set means that a key absent from the document gets its default and not
    // a value left in out.
    out = Ball::ColorSet{};
    if (j.contains("colors")) {
        FieldCodec<std::vector<Color>>::Read(j.at("colors"), out.colors, ctx);
    }
    if (j.contains("diamondColor")) {
        FieldCodec<Color>::Read(j.at("diamondColor"), out.diamondColor, ctx);
    }
    if (j.contains("isDiamond")) {
        FieldCodec<bool>::Read(j.at("isDiamond"), out.isDiamond, ctx);
    }
}

/*
 * Runs a visit as a chain of states. OnEnable picks the target and starts the walk, Update watches
 * for arrival in the two walking states, and delayed calls end the stay inside and the pause at
 * the exit. Enabling the object is what begins a visit, so a visitor taken from the pool again
 * starts afresh. The TouristAIGoOut event can cut the first walk short.
 */
#include "park/TouristAIBehaviour.h"

#include "core/MyEventCenter.h"
#include "park/BuildingCtrl.h"
#include "park/BuildingMananger.h"
#include "park/TouristAIFXPool.h"
#include "park/TouristAIPool.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

void TouristAIBehaviour::Awake() {
    MyEventCenter::AddListener(MyEventType::TouristAIGoOut, this, &TouristAIBehaviour::GoOut);
}

void TouristAIBehaviour::OnDestroy() {
    MyEventCenter::RemoveListener(MyEventType::TouristAIGoOut, this, &TouristAIBehaviour::GoOut);
}

void TouristAIBehaviour::OnEnable() {
    ShowEffect();
    animator = GetComponentInChildren<engine::Animator>(true);
    const BuildingMananger* buildings = BuildingMananger::Instance();
    if (!buildings || buildings->BuildingCount() == 0) {
        engine::Debug::Log(name() + "没有建筑物");
        if (TouristAIPool* pool = TouristAIPool::Instance()) {
            pool->ReturnPool(&gameObject());
        }
        return;
    }
    // Range leaves out its upper bound for whole numbers, so 3 attractions give an index of 0, 1
    // or 2.
    const int pick = engine::Random::Range(0, buildings->BuildingCount());
    const BuildingCtrl* building = buildings->buildings[static_cast<std::size_t>(pick)].get();
    engine::GameObject* entrance = building ? building->touristAITargetPos.get() : nullptr;
    if (!entrance) {
        // An attraction without its entrance point (or one destroyed while listed).
        engine::Debug::LogError(ToString() + ": the chosen attraction has no touristAITargetPos");
        // Returned without DelayGetFromPool, so this visitor asks for no replacement.
        if (TouristAIPool* pool = TouristAIPool::Instance()) {
            pool->ReturnPool(&gameObject());
        }
        return;
    }
    SetTargetPosition(entrance->transform());
    touristAIState = TouristAIState::MoveToTargetBuilding;
}

void TouristAIBehaviour::Update() {
    const bool walking = touristAIState == TouristAIState::MoveToTargetBuilding ||
                         touristAIState == TouristAIState::MoveToExit;
    // EnterBuilding and ReachExit both leave the walking states at once, so one arrival is handled
    // one time.
    if (!walking || !IsReachedTargetPoint()) {
        return;
    }
    if (touristAIState == TouristAIState::MoveToTargetBuilding) {
        EnterBuilding();
    } else {
        ReachExit();
    }
}

void TouristAIBehaviour::EnterBuilding() {
    touristAIState = TouristAIState::InBuilding;
    ShowEffect();
    const int stay = kStaySeconds + engine::Random::Range(0, kStayExtraSeconds + 1);
    Invoke("GoOutFromBuilding", static_cast<float>(stay), [this] { GoOutFromBuilding(); });
    CrossFade(idleHash);
    // kHideDelay has to stay below the shortest stay of 10 s; otherwise the hide would come after
    // GoOutFromBuilding had shown the figure again.
    Invoke("HideFigure", kHideDelay, [this] { ShowFigure(false); });
}

// Serves both the end of a stay and a visitor turned back on the way by GoOut, whose figure is
// still visible.
void TouristAIBehaviour::GoOutFromBuilding() {
    ShowEffect();
    SetTargetPosition(kExit);
    touristAIState = TouristAIState::MoveToExit;
    ShowFigure(true);
    CrossFade(walkHash);
}

void TouristAIBehaviour::ReachExit() {
    touristAIState = TouristAIState::Out;
    ShowEffect();
    CrossFade(idleHash);
    Invoke("BackToPool", kHideDelay, [this] { BackToPool(); });
}

void TouristAIBehaviour::BackToPool() {
    if (TouristAIPool* pool = TouristAIPool::Instance()) {
        pool->DelayGetFromPool();
        pool->ReturnPool(&gameObject());
    }
    engine::Debug::Log(name() + " return Pool");
}

void TouristAIBehaviour::GoOut(std::string targetTransName) {
    // The event reaches every listening visitor; those already inside or leaving ignore it and
    // finish their visit.
    if (touristAIState == TouristAIState::MoveToTargetBuilding && targetName == targetTransName) {
        GoOutFromBuilding();
    }
}

void TouristAIBehaviour::ShowEffect() {
    TouristAIFXPool* pool = TouristAIFXPool::Instance();
    const engine::GameObject* body = movementTrans.get();
    if (!pool || !body) {
        return;
    }
    if (engine::GameObject* effect = pool->GetFromPool()) {
        effect->transform().setPosition(body->transform().position() +
                                        engine::Vector3{0.0f, kEffectHeight, 0.0f});
    }
}

void TouristAIBehaviour::ShowFigure(bool shown) {
    if (engine::Animator* a = animator.get()) {
        // The animator is expected on a child object: switching the visitor's own object off and
        // on would run OnEnable and start a new visit.
        a->gameObject().SetActive(shown);
    }
}

void TouristAIBehaviour::CrossFade(int hash) {
    if (engine::Animator* a = animator.get()) {
        a->CrossFade(hash, kFade);
    }
}

/*
 * Describes the gadget components to the type registry, tying each type name and field name to a
 * class and a member pointer. The strings are separate from the C++ names, so renaming a member
 * leaves its string unchanged, and data that refers to the string depends on it staying the same.
 * Fields that hold running state, such as DoorButton::_isFirstBall, MyBomb::isBoom or
 * DoorCollider::cdNow, are left out. The chains do not depend on one another.
 */
#include "levels/gadgets/GadgetTypes.h"

#include "levels/gadgets/ChainPlankCtrl.h"
#include "levels/gadgets/DoorButton.h"
#include "levels/gadgets/DoorCollider.h"
#include "levels/gadgets/DoublingDoorController.h"
#include "levels/gadgets/DrillMove.h"
#include "levels/gadgets/FanRotate.h"
#include "levels/gadgets/Hole.h"
#include "levels/gadgets/HoleStart.h"
#include "levels/gadgets/MyBomb.h"
#include "levels/gadgets/MyFan.h"
#include "levels/gadgets/MyJoint.h"
#include "levels/gadgets/MyKey.h"
#include "levels/gadgets/MyRotate.h"
#include "levels/gadgets/MyRotatingMill.h"
#include "levels/gadgets/MySpikles.h"
#include "levels/gadgets/Pin.h"
#include "levels/gadgets/Plank.h"
#include "levels/gadgets/Rotating.h"
#include "levels/gadgets/SmallDrillCtrl.h"
#include "levels/gadgets/Teleport.h"
#include "levels/terrain/MyCutter.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/TextMesh.h"

void RegisterGadgetTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<ChainPlankCtrl>("ChainPlankCtrl").Field("plank", &ChainPlankCtrl::plank);
    // All five handles may stay empty; DoorButton::Open and its Slide helper check each one before
    // using it.
    registry.Component<DoorButton>("DoorButton")
        .Field("buttonTargetPos", &DoorButton::buttonTargetPos)
        .Field("leftDoor", &DoorButton::leftDoor)
        .Field("rightDoor", &DoorButton::rightDoor)
        .Field("leftDoorTargetPos", &DoorButton::leftDoorTargetPos)
        .Field("rightDoorTargetPos", &DoorButton::rightDoorTargetPos);
    // The class default for speed is 0, which keeps the drill where it is, so a working drill
    // needs a value here.
    registry.Component<DrillMove>("DrillMove")
        .Field("startPos", &DrillMove::startPos)
        .Field("endPos", &DrillMove::endPos)
        .Field("speed", &DrillMove::speed);
    registry.Component<FanRotate>("FanRotate").Field("speed", &FanRotate::speed);
    registry.Component<MyFan>("MyFan")
        .Field("windRadius", &MyFan::windRadius)
        .Field("windStrength", &MyFan::windStrength);
    registry.Component<Hole>("Hole").Field("fx", &Hole::fx);
    // multiple and newBallcd are set on this component and not on the trigger, since Awake copies
    // them into the DoorCollider.
    registry.Component<DoublingDoorController>("DoublingDoorController")
        .Field("label", &DoublingDoorController::label)
        .Field("doorCollider", &DoublingDoorController::doorCollider)
        .Field("multiple", &DoublingDoorController::multiple)
        .Field("newBallcd", &DoublingDoorController::newBallcd)
        .Field("soundClipIndex", &DoublingDoorController::soundClipIndex)
        .Field("animationScaleEnd", &DoublingDoorController::animationScaleEnd)
        .Field("animationTime", &DoublingDoorController::animationTime);
    // Only the template ball is listed: doorMultiple and newBallcd would be overwritten by
    // DoublingDoorController::Awake.
    registry.Component<DoorCollider>("DoorCollider")
        .Field("standardBall", &DoorCollider::standardBall);
    // A boomRadius or ballForce of 0 is replaced in MyBomb::Start by 3 and 15.
    registry.Component<MyBomb>("MyBomb")
        .Field("myCutters", &MyBomb::myCutters)
        .Field("boomRadius", &MyBomb::boomRadius)
        .Field("ballForce", &MyBomb::ballForce)
        .Field("fx", &MyBomb::fx);
    // The joint itself is no field, because MyJoint::Awake looks it up on its own object.
    registry.Component<MyJoint>("MyJoint").Field("linkObject", &MyJoint::linkObject);
    registry.Component<MyKey>("MyKey").Field("isFirstEnter", &MyKey::isFirstEnter);
    registry.Component<Rotating>("Rotating").Field("speed", &Rotating::speed);
    registry.Component<MyRotate>("MyRotate")
        .Field("speed", &MyRotate::speed)
        .Field("dir", &MyRotate::dir);
    registry.Component<MyRotatingMill>("MyRotatingMill").Field("speed", &MyRotatingMill::speed);
    registry.Component<MySpikles>("MySpikles").Field("fx", &MySpikles::fx);
    registry.Component<Pin>("Pin")
        .Field("clipIndex1", &Pin::clipIndex1)
        .Field("clipIndex2", &Pin::clipIndex2);
    registry.Component<Plank>("Plank").Field("collisionNum", &Plank::collisionNum);
    // isLevelStart is both a field and running state: set to true in advance, it makes the hole
    // sink from its first Update without waiting for the camera.
    registry.Component<HoleStart>("HoleStart")
        .Field("moveSpeed", &HoleStart::moveSpeed)
        .Field("moveSpeedAddNum", &HoleStart::moveSpeedAddNum)
        .Field("isLevelStart", &HoleStart::isLevelStart);
    registry.Component<SmallDrillCtrl>("SmallDrillCtrl")
        .Field("moveSpeed", &SmallDrillCtrl::moveSpeed)
        .Field("rotationSpeed", &SmallDrillCtrl::rotationSpeed)
        .Field("targetPos", &SmallDrillCtrl::targetPos)
        .Field("mesh", &SmallDrillCtrl::mesh)
        .Field("audioSource", &SmallDrillCtrl::audioSource)
        .Field("bomb", &SmallDrillCtrl::bomb);
    registry.Component<Teleport>("Teleport").Field("exitPos", &Teleport::exitPos);
}

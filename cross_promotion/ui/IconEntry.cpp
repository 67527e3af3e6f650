/*
 * Keeps an entry icon's badge and picture in step with the server and opens the matching list on a
 * tap. Start hooks up the button, the red dot and two server events, then asks for the box state
 * and, for the normal kinds, the picture. Both events and the first read end in ApplyBadge, which
 * drives the dot, the wobble and the dot's bounce together. The server reads take a handle instead
 * of the object, because the entry may be gone when they finish. OnDestroy gives back the picture,
 * leaves the events and stops the wobble.
 */
#include "cross_promotion/ui/IconEntry.h"

#include <utility>

#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/ui/UIManager.h"
#include "platform/engine/Delegate.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace CrossPromotion::UI {

namespace {

using LevelHandler = engine::Delegate<void()>;
using BoxHandler = engine::Delegate<void(UserBoxInfo)>;

// Time for one direction; the yoyo loop takes as long again to come back.
constexpr float kWobbleSeconds = 0.25f;
// Serves two motions: the distance upwards for SlideList and the z rotation for the other kinds.
constexpr float kWobbleAmount = 6.0f;

// Null when the child path or its image is missing, so callers that dereference it must check
// first.
engine::Image* IconImage(const engine::GameObject& entry) {
    engine::Transform* icon = entry.transform().Find("AppIcon/Icon");
    return icon ? icon->gameObject().GetComponent<engine::Image>() : nullptr;
}

}  // namespace

// With 5 of 5 levels and 1 of 3 advertisements the badge is on; with 4 of 5 levels, or 3 of 3
// advertisements, it is off. A box that needs no advertisements stays off too, since 0 < 0 is
// false.
bool IconEntry::BadgeOn(const UserBoxInfo& info) {
    return info.nextBoxGameTimes >= info.nextBoxNeedGameTimes &&
           info.nextBoxAdTimes < info.nextBoxNeedAdTimes;
}

void IconEntry::Start() {
    StartRoutine().BindTo(*this).Forget();
}

engine::Task<> IconEntry::StartRoutine() {
    if (engine::Button* button = GetComponentInChildren<engine::Button>()) {
        iconButton_ = button;
        button->onClick().AddListener(LevelHandler::Bind(this, &IconEntry::OnIconButtonClick));
    }
    // Must be read before any wobble can start, because StartShake and StopShake both return the
    // icon to this position.
    iconOriginalLocalPos_ = transform().localPosition();
    if (engine::Transform* dot = transform().Find("RedDot")) {
        redDot_ = &dot->gameObject();
        dot->gameObject().SetActive(false);
    }
    if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
        const LevelHandler level = LevelHandler::Bind(this, &IconEntry::OnReportLevelSuccess);
        const BoxHandler box = BoxHandler::Bind(this, &IconEntry::OnGetUserBoxInfoSuccess);
        // Removing before adding keeps one subscription per event, even if this handler was
        // already registered.
        server->OnReportLevelSuccess -= level;
        server->OnReportLevelSuccess += level;
        server->OnGetUserBoxInfoSuccess -= box;
        server->OnGetUserBoxInfoSuccess += box;
    }
    RefreshBadge(this).Forget();
    if (iconEntryType == IconEntryType::NormalList ||
        iconEntryType == IconEntryType::NormalHorizontalList) {
        co_await LoadIcon(this);
    }
}

void IconEntry::OnReportLevelSuccess() {
    RefreshBadge(this).Forget();
}

void IconEntry::OnGetUserBoxInfoSuccess(UserBoxInfo info) {
    ApplyBadge(BadgeOn(info));
}

// A failed read, or no server, leaves the info empty and switches the badge off. The handle is
// looked up again after the wait, as the entry may have been destroyed meanwhile.
engine::Task<> IconEntry::RefreshBadge(engine::Handle<IconEntry> entry) {
    std::optional<UserBoxInfo> info;
    if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
        info = co_await server->GetUserBoxInfo();
    }
    if (IconEntry* live = entry.get()) {
        live->ApplyBadge(info && BadgeOn(*info));
    }
}

engine::Task<> IconEntry::LoadIcon(engine::Handle<IconEntry> entry) {
    std::shared_ptr<engine::Texture2D> texture;
    if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
        texture = co_await server->GetGameIcon();
    }
    if (!texture) {
        co_return;  // the image stays as it is
    }
    // From here the texture needs an owner. If the entry is gone, is about to go or has no icon
    // image, nobody would take it, so it is destroyed at once.
    IconEntry* live = entry.get();
    if (!live || live->gameObject().isDestroyRequested() || !IconImage(live->gameObject())) {
        texture->Destroy();
        co_return;
    }
    live->ShowIcon(std::move(texture));
}

// Requires an existing icon image; LoadIcon checks for it just before the call.
void IconEntry::ShowIcon(std::shared_ptr<engine::Texture2D> texture) {
    icon_.Show(*IconImage(gameObject()), std::move(texture));
}

// ---- badge ----

void IconEntry::ApplyBadge(bool on) {
    // Can run repeatedly with the same value: a wobble already running is left alone, while the
    // dot's bounce restarts from its normal size.
    _badgeOn = on;
    if (engine::GameObject* dot = redDot_.get()) {
        dot->SetActive(on);
    }
    if (on) {
        StartShake();
        StartRedDotBounce();
    } else {
        StopShake();
        StopRedDotBounce();
    }
}

void IconEntry::StartShake() {
    if (isShaking_) {
        return;
    }
    isShaking_ = true;
    engine::Transform& icon = transform();
    // Clears earlier tweens on this object so that two motions do not drive the transform
    // together.
    engine::Tweens::Kill(&gameObject(), true);
    engine::Tween wobble;
    if (iconEntryType == IconEntryType::SlideList) {
        icon.setLocalPosition(iconOriginalLocalPos_);
        engine::Vector3 up = iconOriginalLocalPos_;
        up.y += kWobbleAmount;
        wobble = engine::TweenLocalPosition(icon, up, kWobbleSeconds);
    } else {
        // Built from plain getter and setter functions, so the target is set by hand; StopShake
        // finds the tween through it. The functions hold a reference to the transform, which is
        // why OnDestroy has to stop the wobble.
        wobble =
            engine::Tweens::ToRotation([&icon] { return icon.localRotation(); },
                                       [&icon](engine::Quaternion q) { icon.setLocalRotation(q); },
                                       engine::Vector3{0.0f, 0.0f, kWobbleAmount}, kWobbleSeconds)
                .SetTarget(gameObject());
    }
    wobble.SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

// The guard also protects an entry destroyed before Start ran: its stored position is not yet the
// real one and must not be written back.
void IconEntry::StopShake() {
    if (!isShaking_) {
        return;
    }
    engine::Tweens::Kill(&gameObject(), true);
    transform().setLocalRotation(engine::Quaternion::identity());
    transform().setLocalPosition(iconOriginalLocalPos_);
    isShaking_ = false;
}

void IconEntry::StartRedDotBounce() {
    engine::GameObject* dot = redDot_.get();
    if (!dot) {
        return;
    }
    // The old bounce may have left the dot enlarged, so the scale goes back to one before the new
    // tween takes it as its start.
    engine::Tweens::Kill(dot, true);
    dot->transform().setLocalScale(engine::Vector3::one());
    engine::TweenLocalScale(dot->transform(), engine::Vector3::one() * 1.2f, 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void IconEntry::StopRedDotBounce() {
    engine::GameObject* dot = redDot_.get();
    if (!dot) {
        return;
    }
    engine::Tweens::Kill(dot, true);
    dot->transform().setLocalScale(engine::Vector3::one());
}

// ---- tap and end ----

void IconEntry::OnIconButtonClick() {
    UIPanelName panel = UIPanelName::None;
    switch (iconEntryType) {
        case IconEntryType::NormalList:
            panel = UIPanelName::ListAppPanel;
            break;
        case IconEntryType::NormalHorizontalList:
            panel = UIPanelName::ListAppHorizontalPanel;
            break;
        case IconEntryType::SlideList:
            panel = UIPanelName::SlideListAppPanel;
            break;
        case IconEntryType::SlideHorizontalList:
            panel = UIPanelName::SlideListAppHorizontalPanel;
            break;
        // Other has no list, so a tap on it does nothing.
        default:
            return;
    }
    if (UIManager* manager = UIManager::Instance()) {
        manager->OpenPanel(panel, false);
    }
}

void IconEntry::Unsubscribe() {
    if (Network::HttpHandler* server = Network::HttpHandler::Existing()) {
        server->OnReportLevelSuccess -= LevelHandler::Bind(this, &IconEntry::OnReportLevelSuccess);
        server->OnGetUserBoxInfoSuccess -=
            BoxHandler::Bind(this, &IconEntry::OnGetUserBoxInfoSuccess);
    }
}

void IconEntry::OnDestroy() {
    icon_.Release(IconImage(gameObject()));
    Unsubscribe();
    StopShake();
}

}  // namespace CrossPromotion::UI

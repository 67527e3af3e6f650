/*
 * Links a UI slider and the level camera in both directions. The button leads to UseSlider,
 * directly the first time and through a rewarded ad afterwards, which measures the level and
 * slides the control in. From then on OnSliderValueChange turns a slider value into a camera
 * height, and SetValue turns the camera height back into a slider value. Both use the extent that
 * MeasureLevel keeps, and _isDrag stops SetValue from moving the handle under the player's finger.
 */
#include "levels/SliderCtrl.h"

#include "ads/BaseAdsManager.h"
#include "core/TagIDs.h"
#include "levels/CameraController.h"
#include "levels/LevelAnalytics.h"
#include "levels/LevelTweens.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/ui/Button.h"

namespace {

constexpr float kHiddenX = 700.0f;  // off screen to the right
constexpr float kShownX = 400.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr const char* kStartStamp = "Start Stamp";
constexpr const char* kFinishTruck = "Finish Truck";

}  // namespace

engine::Button* SliderCtrl::button() const {
    return GetComponent<engine::Button>();
}

bool SliderCtrl::IsShown() const {
    return slider && slider->gameObject().activeSelf();
}

// The listener is added in Awake and not in OnEnable, since the object can be enabled many times
// and would then gather duplicate listeners.
void SliderCtrl::Awake() {
    if (slider) {
        slider->onValueChanged().AddListener(
            engine::Delegate<void(float)>::Bind(this, &SliderCtrl::OnSliderValueChange));
    }
}

// Each showing starts afresh: button usable, slider hidden and parked. The ad badge appears only
// once the free use is spent.
void SliderCtrl::OnEnable() {
    if (engine::Button* b = button()) {
        b->setInteractable(true);
    }
    if (slider) {
        slider->gameObject().SetActive(false);
    }
    if (adImage) {
        adImage->SetActive(engine::PlayerPrefs::GetInt(TagIDs::HaveUsedSlider, 0) != 0);
    }
    MeasureLevel();
    ParkSliderOffScreen();
}

// The level's extent comes from its start marker and its truck; a level without them keeps the
// last extent measured.
void SliderCtrl::MeasureLevel() {
    const engine::GameObject* start = engine::Find(kStartStamp);
    const engine::GameObject* truck = engine::Find(kFinishTruck);
    // Both markers are needed before either field changes, so start and extent always come from
    // the same level. A start at 10 and a truck at -30 give a _totalHeight of 40.
    if (!start || !truck) {
        return;
    }
    _levelStartPos = start->transform().position().y;
    _totalHeight = _levelStartPos - truck->transform().position().y;
}

void SliderCtrl::ParkSliderOffScreen() {
    if (slider) {
        slider->transform().setLocalPosition({kHiddenX, 0.0f, 0.0f});
    }
}

void SliderCtrl::OnSliderButtonClick() {
    LevelAnalytics::SendNamed("click_adslide");
    if (engine::PlayerPrefs::GetInt(TagIDs::HaveUsedSlider, 0) == 0) {
        UseSlider();
        return;
    }
    // The slider opens from the reward callback, not from the click, so an ad that yields no
    // reward leaves the button usable.
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::UseSlider, BaseAdsManager::RewardCallback::Owned(*this, [this] {
            LevelAnalytics::SendAd(engine::AnalyticsAdAction::Clicked,
                                   engine::AnalyticsAdType::RewardedVideo, "OnSliderButtonClick");
            engine::SocialSdk::Instance().LogAppEvent("Ad_complete");
            UseSlider();
        }));
}

void SliderCtrl::UseSlider() {
    if (engine::Button* b = button()) {
        b->setInteractable(false);  // one use per showing of the button
    }
    // Stored on every use, though only the first changes anything: it ends the free use for good.
    engine::PlayerPrefs::SetInt(TagIDs::HaveUsedSlider, 1);
    // Measured again because the level may have been replaced since OnEnable.
    MeasureLevel();
    ParkSliderOffScreen();
    if (slider) {
        LevelTweens::LocalMoveX(slider->gameObject(), kShownX, kSlideSeconds);
    }
    if (slider) {
        slider->gameObject().SetActive(true);
    }
}

void SliderCtrl::HideSlider() {
    if (slider) {
        LevelTweens::LocalMoveX(slider->gameObject(), kHiddenX, kSlideSeconds);
    }
    if (slider) {
        slider->gameObject().SetActive(false);
    }
}

void SliderCtrl::OnSliderValueChange(float value) {
    // A hidden slider must not move the camera, so value changes are dropped until it is shown.
    if (!IsShown()) {
        return;
    }
    CameraController* camera = CameraController::Instance();
    if (!camera) {
        return;
    }
    engine::Transform& t = camera->transform();
    engine::Vector3 p = t.position();
    // Value 0 is the start and 1 the truck. With a start of 10 and an extent of 40, 0.25 puts the
    // camera at height 0. Only y changes; x and z are kept.
    p.y = _levelStartPos - _totalHeight * value;
    t.setPosition(p);
}

// The camera's forced movement is stopped for the length of the drag, so that it does not compete
// with the slider for the height. StopDrag hands control back.
void SliderCtrl::Drag() {
    _isDrag = true;
    if (CameraController* camera = CameraController::Instance()) {
        camera->StopForceMove();
    }
    engine::Debug::Log("aaaaaaaa");
}

void SliderCtrl::StopDrag() {
    _isDrag = false;
    if (CameraController* camera = CameraController::Instance()) {
        camera->ForceMoveCamera();
    }
    engine::Debug::Log("bbbbbbb");
}

void SliderCtrl::SetValue() {
    // A level without extent has no slider position (the division would place the camera at
    // an undefined height).
    if (_isDrag || !slider || _totalHeight == 0.0f) {
        return;
    }
    const CameraController* camera = CameraController::Instance();
    if (!camera) {
        return;
    }
    // The inverse of OnSliderValueChange: with start 10 and extent 40, a camera at height 0 gives
    // 0.25.
    slider->setValue((_levelStartPos - camera->transform().position().y) / _totalHeight);
}

#pragma once
// An entry icon of the module. A tap opens the game-list panel of its kind; a red dot and a
// wobble tell the player that a points box waits for an advertisement (its levels are played
// but its advertisements are not yet watched); the normal-list icons show an icon image that
// the server chooses. The badge follows every successful level report and every successful
// read of the box information.
#include <memory>
#include <string_view>

#include "cross_promotion/network/UserBoxInfo.h"
#include "cross_promotion/ui/DownloadedPicture.h"
#include "cross_promotion/ui/IconEntryType.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class Button;
class Sprite;
class Texture2D;
}  // namespace engine

namespace CrossPromotion::UI {

class IconEntry : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.IconEntry";

    // Editor field.
    IconEntryType iconEntryType = IconEntryType::NormalList;

    // The badge rule: the next box's levels are played, its advertisements are not all watched.
    static bool BadgeOn(const UserBoxInfo& info);

    bool badgeShown() const { return _badgeOn; }
    bool isShaking() const { return isShaking_; }
    engine::Vector3 originalLocalPosition() const { return iconOriginalLocalPos_; }
    const std::shared_ptr<engine::Texture2D>& runtimeTexture() const { return icon_.texture(); }

    void OnIconButtonClick();

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Task<> StartRoutine();
    static engine::Task<> RefreshBadge(engine::Handle<IconEntry> entry);
    // Not bound to the entry: an icon that arrives after the entry is gone is still freed.
    static engine::Task<> LoadIcon(engine::Handle<IconEntry> entry);
    void ShowIcon(std::shared_ptr<engine::Texture2D> texture);
    void OnReportLevelSuccess();
    void OnGetUserBoxInfoSuccess(UserBoxInfo info);
    void ApplyBadge(bool on);
    void StartShake();
    void StopShake();
    void StartRedDotBounce();
    void StopRedDotBounce();
    void Unsubscribe();

    engine::Handle<engine::Button> iconButton_;
    DownloadedPicture icon_;
    engine::Vector3 iconOriginalLocalPos_;
    engine::Handle<engine::GameObject> redDot_;
    bool isShaking_ = false;
    bool _badgeOn = false;
};

}  // namespace CrossPromotion::UI

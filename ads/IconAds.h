#pragma once
// The native ad shown as a floating, clickable icon over the main menu and the park. It loads
// ads through the exchange client, fits each picture into its reference box, reports the
// ad's impression once the icon is actually seen, and on a click opens the ad's link, fires
// its click trackers and asks for a different ad. It refreshes every 60 s after a load and
// 3 s after a failed one (and keeps going after failures, without limit).
//
// The ad network switcher shows or hides this object; hidden, it keeps loading ads, but an
// ad's impression waits until the icon is shown (an ad replaced before that is never
// reported).
#include <memory>
#include <string>
#include <string_view>

#include "ads/IconController.h"
#include "ads/native/BidAnswerReader.h"
#include "core/MonoSingleton.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class IconAds : public MonoSingleton<IconAds> {
  public:
    static constexpr std::string_view kTypeName = "IconAds";
    static constexpr const char* RavoAdsName = "Ravo";
    static constexpr const char* kPlacement = "Icon";
    static constexpr float kStartDelay = 5.0f;
    static constexpr int kRefreshSeconds = 60;
    static constexpr float kRetrySeconds = 3.0f;

    // Clicks do not start a refresh for `cooldownDuration` seconds after each load.
    class ButtonCooldown : public std::enable_shared_from_this<ButtonCooldown> {
      public:
        explicit ButtonCooldown(float duration) : cooldownDuration(duration) {}
        bool IsCoolingDown() const { return isCoolingDown; }
        engine::Task<> StartCooldownAsync();

        bool isCoolingDown = false;
        float cooldownDuration;

      private:
        static engine::Task<> Run(std::shared_ptr<ButtonCooldown> self);
    };

    engine::Handle<engine::GameObject> pedestal;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Button> adsButton;
    // Styled as a close button, it opens the ad like the icon itself.
    engine::Handle<engine::Button> fakeCloseButton;
    engine::Handle<IconController> iconController;
    float cooldownTime = 1.0f;

    std::string abTestingId;
    std::string abTestingVariantId;
    std::string targetUrl;
    RavoAds::JsonDocument adm;
    bool isLoaded = false;
    // The reference box of the picture fit, taken from this object's rectangle at start.
    float width = 0.0f;
    float height = 0.0f;

    // The exchange client's callback for a delivered ad.
    void OnAdsLoaded(std::string title, std::shared_ptr<engine::Sprite> image, std::string url,
                     RavoAds::JsonDocument jsonnode);
    // The icon's (and the close-styled button's) click.
    void OnClick();
    // Starts a refresh: after `duration` seconds of game time (cancelled by the next
    // refresh), load an ad. Runs on its own.
    void WaitForSecondsToShowRavoAds(int duration, bool isShowDifferent);

    bool IconVisible() const;
    const std::shared_ptr<ButtonCooldown>& cooldown() const { return _cooldown; }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::Task<> StartAsync();
    engine::Task<> RefreshAsync(int duration, bool isShowDifferent);
    engine::Task<> LoadInterActAds(bool isShowDifferent);
    engine::Task<> ClickAsync();
    engine::Task<> FireImpressionTrackers(RavoAds::JsonDocument document);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void ShowIcon(bool on);
    void FitPicture(const engine::Sprite& sprite);
    void ReportImpressionIfSeen();
    static bool IsIconScene(const std::string& sceneName);

    std::shared_ptr<ButtonCooldown> _cooldown;
    engine::CancellationSource _cts;
    std::shared_ptr<engine::Sprite> shownImage_;  // made for this icon; freed when replaced
    RavoAds::JsonDocument unreportedAd_;          // delivered, not yet seen
    bool started_ = false;
};

/*
 * Shows the current native ad and runs its click actions, driven by letters from the message bus.
 * Awake registers the handlers, makes the object outlive scene changes and hides it. LoadData then
 * fills in the title, picture and click action without changing whether the view itself is active,
 * which HideBanner and ResumeBanner do. OnDestroy takes the handlers off the bus.
 */
#include "ads/native/RavoNativeAds.h"

#include "core/SimpleMail.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

namespace RavoAds {

namespace {
using LoadMail = SimpleMail<std::string, AdPicture, AdAction>;
using ActionMail = SimpleMail<AdAction>;
using SignalMail = SimpleMail<>;
}  // namespace

void RavoNativeAds::Awake() {
    SetUp();
    engine::DontDestroyOnLoad(gameObject());  // moves the whole root: this object and its parent
    gameObject().SetActive(false);
}

void RavoNativeAds::SetUp() {
    if (autoInit) {
        if (engine::GameObject* label = gameObject().FindChild("Title")) {
            title = label->GetComponent<engine::Text>();
        }
        download = gameObject().GetComponent<engine::Button>();
        if (engine::GameObject* picture = gameObject().FindChild("Content")) {
            content = picture->GetComponent<engine::Image>();
        }
        if (download) {
            // The listener is added only in this branch, so a view set up in the editor needs its
            // click wired there.
            download->onClick().AddListener(
                engine::Delegate<void()>::Bind(this, &RavoNativeAds::OnClick));
        }
    }
    // Each argument list has its own mail instance, so OnDestroy must remove a letter through the
    // same alias and name as used here.
    LoadMail::Instance().Register("NativeAdsLoad",
                                  LoadMail::Handler::Bind(this, &RavoNativeAds::LoadData));
    ActionMail::Instance().Register(
        "onNativeAdsClicked", ActionMail::Handler::Bind(this, &RavoNativeAds::AddDownloadCallback));
    SignalMail::Instance().Register("HideBanner",
                                    SignalMail::Handler::Bind(this, &RavoNativeAds::HideBanner));
    SignalMail::Instance().Register("ResumeBanner",
                                    SignalMail::Handler::Bind(this, &RavoNativeAds::ResumeBanner));
}

void RavoNativeAds::OnDestroy() {
    LoadMail::Instance().Remove("NativeAdsLoad");
    ActionMail::Instance().Remove("onNativeAdsClicked");
    SignalMail::Instance().Remove("HideBanner");
    SignalMail::Instance().Remove("ResumeBanner");
}

void RavoNativeAds::OnClick() {
    // Runs over a copy, because an action may send another "onNativeAdsClicked" letter, and
    // growing the vector during the loop would invalidate its iterators.
    for (const AdAction& action : std::vector<AdAction>(downloadCallback)) {
        action();
    }
    downloadSingleCallback();
}

void RavoNativeAds::LoadData(std::string titleText, AdPicture image, AdAction callback) {
    if (title) {
        title->setText(std::move(titleText));
    }
    // Without a picture (its download failed) the old one stays, at its size.
    const auto& sprite = image.sprite;
    // The size checks keep a zero height out of the division below.
    if (content && sprite && sprite->texture() && sprite->texture()->width() > 0 &&
        sprite->texture()->height() > 0) {
        auto& rect = engine::RectTransform::Of(content->gameObject());
        // The height is read before the rect changes and is kept; the width follows the texture's
        // shape. A 300 by 250 texture in a rect 50 high gives w = 50 * 300 / 250 = 60.
        const float h = rect.rect().height;
        const float w = h * static_cast<float>(sprite->texture()->width()) /
                        static_cast<float>(sprite->texture()->height());
        rect.setSizeDelta({w, h});
        rect.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, w);
        rect.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, h);
        content->setSprite(sprite);
        content->gameObject().SetActive(true);
        content->setEnabled(true);
    }
    // Outside the picture check, so the click action follows the new ad even when the old picture
    // stays.
    downloadSingleCallback = std::move(callback);
}

void RavoNativeAds::AddDownloadCallback(AdAction action) {
    // Actions add up over the view's life, and one added twice runs twice per click.
    downloadCallback.push_back(std::move(action));
}

void RavoNativeAds::HideBanner() {
    // Awake hides the view without setting this flag, so a new view does not count as hidden on
    // request.
    unableShow = true;
    gameObject().SetActive(false);
}

void RavoNativeAds::ResumeBanner() {
    unableShow = false;
    gameObject().SetActive(true);
}

}  // namespace RavoAds

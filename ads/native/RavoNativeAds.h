#pragma once
// The native banner's view: the ad's title, its picture and a click area. It takes the ads
// and click actions the manager sends over the message bus, and hides or shows itself on the
// "HideBanner" and "ResumeBanner" letters. Its handlers go when it is destroyed, so that a new
// view can take the letters (and letters meanwhile find nobody).
#include <string>
#include <string_view>
#include <vector>

#include "ads/native/NativeAdLetters.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace RavoAds {

class RavoNativeAds : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "RavoAds.RavoNativeAds";

    // Find the title ("Title"), the picture ("Content") and the button (on this object) by
    // name when made; otherwise they are set in the editor.
    bool autoInit = false;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Button> download;
    engine::Handle<engine::Image> content;
    std::vector<AdAction> downloadCallback;  // run on every click of any ad
    AdAction downloadSingleCallback;         // the current ad's click action
    bool unableShow = false;                 // hidden on request: not shown by the manager

    void LoadData(std::string titleText, AdPicture image, AdAction callback);
    void AddDownloadCallback(AdAction action);
    void HideBanner();
    void ResumeBanner();
    void OnClick();

    void Awake() override;
    void OnDestroy() override;

  private:
    void SetUp();
};

}  // namespace RavoAds

#pragma once
// A one-time guide dialog with a character, shown over a full-screen mask (the dialog's parent).
// It locks the avatar while it shows; one press (or two, turning to a second page, unless
// `isOneTap`) closes it for good: its preference key (`playerPrefsString`) is then 1 and it
// never shows again.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class OldManGuide : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "OldManGuide";
    static constexpr float kInitDelaySeconds = 0.1f;

    bool isOneTap = false;
    std::string playerPrefsString;
    engine::Handle<engine::GameObject> text1;
    engine::Handle<engine::GameObject> text2;
    int tapTimes = 0;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::Image> backMask;

    void Init();
    void Close();

    void Awake() override;
    void Start() override;
    void Update() override;
};

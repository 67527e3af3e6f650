#pragma once
// The row of points boxes. Each box opens after a number of played levels and then a number
// of watched rewarded advertisements, counted by the server; the row only draws what the
// server tells it. The current box shows its progress, a tap on it asks for an advertisement
// or explains what is missing, and the slider shows the overall progress (levels only).
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "cross_promotion/network/UserBoxInfo.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace CrossPromotion {

namespace UI {
class NetProfit_UserBox;
}
class NetProfitMessagePanel;

class NetProfit_MainProgress : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.NetProfit_MainProgress";

    // Editor fields.
    std::vector<engine::Handle<UI::NetProfit_UserBox>> userBoxes;
    engine::Handle<engine::Slider> progressSlider;
    std::shared_ptr<engine::Sprite> adIcon;
    std::shared_ptr<engine::Sprite> levelUnlockIcon;
    engine::Vector2 _adIconSize{30.0f, 34.0f};
    engine::Vector2 _levelUnlockIconSize{34.0f, 26.0f};

    // Reloads the box information and the points and redraws; a newer reload wins over an
    // older one still waiting for its answer.
    engine::Task<> RefreshUserBoxInfo();

    const std::optional<UserBoxInfo>& currentInfo() const { return _currentInfo; }
    int boxCount() const { return static_cast<int>(_boxButtons.size()); }

    void Awake() override;
    void OnEnable() override;

  private:
    struct Stage {
        bool adStage = false;
        int done = 0;  // levels played, or advertisements watched (limited to need)
        int need = 0;
    };

    void Bind();
    void Apply(const std::optional<UserBoxInfo>& info);
    void MarkOpened(int index);
    void UpdateSlider(const UserBoxInfo& info);
    void SetProgressIcon(int index, bool adStage);
    void BindClicks(const std::optional<UserBoxInfo>& info);
    void ShowGuideForCurrentRequirement();
    void OpenAdPopup(int index, const UserBoxInfo& info);
    engine::Task<> AfterWatchedAd(int index, UserBoxInfo openedWith,
                                  engine::Handle<NetProfitMessagePanel> popup);
    int Opened(const UserBoxInfo& info) const;
    int Current(const UserBoxInfo& info) const;
    static Stage StageOf(const UserBoxInfo& info);
    void SetButton(int index, bool enabled);

    std::vector<engine::Handle<engine::Button>> _boxButtons;
    std::vector<engine::Handle<engine::Text>> _boxTexts;
    std::vector<engine::Handle<engine::GameObject>> _boxGotMarks;
    std::vector<engine::Handle<engine::Image>> _mainIcons;
    std::vector<engine::Handle<engine::GameObject>> _unlockLights;
    std::vector<engine::Handle<engine::Image>> _progressIcons;
    std::vector<engine::Handle<engine::GameObject>> _containers;
    std::optional<UserBoxInfo> _currentInfo;
    int _refreshSeq = 0;
};

}  // namespace CrossPromotion

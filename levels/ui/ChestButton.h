#pragma once
// One chest of the chest room. It rotates while closed; a press opens it (once per visit) and
// lifts its content out: a gem amount drawn from the room's pool, flown to the gem counter a
// second later, or the next ball trail, unlocked and put in use at once and shown in the
// room's pop-up.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"

class ChestCtrl;

enum class ChestRewardType { Gem = 0, TopReward = 1 };

class ChestButton : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ChestButton";
    static constexpr const char* kRotateState = "ChestRotate";
    static constexpr const char* kOpenState = "open";
    // The highest trail a chest can give; the trail keys run "BallTrail0" (none) to this.
    static constexpr int kLastTrail = 3;
    static constexpr float kRevealDelaySeconds = 0.5f;  // after the press, the content rises
    static constexpr float kPayDelaySeconds = 1.0f;     // after the content is chosen
    static constexpr float kHideChestSeconds = 1.5f;    // after the press, the chest goes
    static constexpr float kContentScale = 1.11f;
    static constexpr float kContentLift = 40.0f;  // local units up and back

    engine::Handle<engine::Button> button;                         // its own button
    engine::Handle<engine::Animator> anim;                         // on a child: the chest itself
    engine::Handle<engine::GameObject> _bg;                        // child "BG": the content
    engine::Handle<engine::GameObject> _gem;                       // "BG/Gem"
    engine::Handle<engine::GameObject> _gemNum;                    // "BG/GemNum", with a text
    engine::Handle<engine::GameObject> _propImage;                 // "BG/PropImage", an image
    engine::Handle<ChestCtrl> _chestCtrl;                          // the enclosing room
    std::vector<std::shared_ptr<engine::Sprite>> topRewardSprite;  // one per trail

    // The press: the chest opens and stays closed to further presses until the next visit.
    void SelectThis();
    // Shows and pays the content chosen by the room.
    void SetRewardType(ChestRewardType type);
    // An amount not yet drawn in this visit from the room's pool; 0 when none is left.
    int GetRandomGemCount();

    // The trail the next top reward gives is NextTrailIndex() + 1; the index also picks the
    // trail pictures. A stored counter outside 0..kLastTrail - 1 counts as 0, so the wins cycle
    // through trails 1, 2 and 3.
    static int NextTrailIndex();
    // The same, and 0 when it is past the end of a list of `pictures` trail pictures.
    static int NextTrailIndex(std::size_t pictures);
    // Picture `index` of `pictures`, picture 0 when the list is shorter, none when it is empty.
    static std::shared_ptr<engine::Sprite> PictureOf(
        const std::vector<std::shared_ptr<engine::Sprite>>& pictures, int index);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void ShowGems();
    void GiveTopReward();
    void PayGems(int amount) const;
    void ShowTopRewardPanel() const;
    static void Switch(const engine::Handle<engine::GameObject>& object, bool on);
};

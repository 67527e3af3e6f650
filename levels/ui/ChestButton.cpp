/*
 * Plays one chest's opening and hands out what is inside. OnEnable puts the chest back to its
 * closed state, a click runs SelectThis, which opens the lid and raises the content, and
 * SetRewardType separately fills the content and books the reward. Gems are drawn at once and paid
 * after a delay, while a trail is stored at once and only its popup waits. Tweens on the content
 * and the delayed hide can outlast a visit, so they are stopped before the chest is used again.
 */
#include "levels/ui/ChestButton.h"

#include <string>

#include "core/TagIDs.h"
#include "levels/ui/ChestCtrl.h"
#include "levels/ui/CoinTweenPanel.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Up and down together take as long as the growth: 0.25 + 0.25 = 0.5 s.
constexpr float kLiftSeconds = 0.25f;
constexpr float kGrowSeconds = 0.5f;

engine::Handle<engine::GameObject> ChildOf(const engine::Transform& parent, std::string_view path) {
    engine::Transform* child = parent.Find(path);
    return child ? &child->gameObject() : nullptr;
}

// Matches the keys BallSkinButton builds for a slot object named BallTrail0 and so on.
std::string TrailKey(int trail, const char* suffix) {
    return "BallTrail" + std::to_string(trail) + suffix;
}

// The content's height, moved in local units and read when the move starts.
engine::Tween TweenLocalHeight(engine::Transform& content, float height, float seconds) {
    return engine::Tweens::To([&content] { return content.localPosition().y; },
                              [&content](float y) {
                                  // Reads the whole position at each step and replaces y alone, so
                                  // x and z keep their current values.
                                  engine::Vector3 p = content.localPosition();
                                  p.y = y;
                                  content.setLocalPosition(p);
                              },
                              height, seconds)
        .SetTarget(content.gameObject());
}

}  // namespace

void ChestButton::Awake() {
    // References already set are kept; the lookups fill the empty ones.
    if (!button) {
        button = GetComponent<engine::Button>();
    }
    if (!anim) {
        anim = GetComponentInChildren<engine::Animator>(true);
    }
    if (!_bg) {
        _bg = ChildOf(transform(), "BG");
    }
    // The three parts are looked up below the content, so _bg has to be resolved first.
    if (const engine::GameObject* content = _bg.get()) {
        if (!_gem) {
            _gem = ChildOf(content->transform(), "Gem");
        }
        if (!_gemNum) {
            _gemNum = ChildOf(content->transform(), "GemNum");
        }
        if (!_propImage) {
            _propImage = ChildOf(content->transform(), "PropImage");
        }
    }
    if (!_chestCtrl) {
        _chestCtrl = GetComponentInParent<ChestCtrl>();
    }
    if (engine::Button* own = button.get()) {
        own->onClick().AddListener(engine::Delegate<void()>::Bind(this, &ChestButton::SelectThis));
    }
}

void ChestButton::OnEnable() {
    // The whole slot starts at zero size; the opening grows the content and not the slot itself.
    transform().setLocalScale(engine::Vector3::zero());
    if (engine::Button* own = button.get()) {
        // Undoes the lock that SelectThis puts on the button.
        own->setEnabled(true);
        own->setInteractable(true);
    }
    // A chest opened in the last visit may still be rising or about to hide.
    CancelInvoke("HideChest");
    if (engine::Animator* chest = anim.get()) {
        chest->gameObject().SetActive(true);
        chest->setEnabled(false);
        chest->Play(kRotateState);
    }
    if (engine::GameObject* content = _bg.get()) {
        // Killed before the scale is reset, or a leftover growth would enlarge the content again.
        engine::Tweens::Kill(content);
        content->transform().setLocalScale(engine::Vector3::zero());
    }
}

void ChestButton::OnDestroy() {
    engine::Tweens::Kill(&gameObject());
    if (engine::GameObject* content = _bg.get()) {
        // The height tween's callbacks hold a reference to the content's transform and must not
        // run after it is gone.
        engine::Tweens::Kill(content);
    }
}

void ChestButton::SelectThis() {
    if (engine::Button* own = button.get()) {
        // Locked at the first click, so a second one cannot start the opening twice.
        own->setEnabled(false);
        own->setInteractable(false);
    }
    if (engine::Animator* chest = anim.get()) {
        chest->Play(kOpenState);
    }
    if (engine::GameObject* content = _bg.get()) {
        engine::Transform& rising = content->transform();
        engine::TweenLocalScale(rising, engine::Vector3::one() * kContentScale, kGrowSeconds)
            .SetDelay(kRevealDelaySeconds);
        TweenLocalHeight(rising, kContentLift, kLiftSeconds).SetDelay(kRevealDelaySeconds);
        // Starts when the rise ends, at the reveal delay plus 0.25 s, and lands as the growth
        // finishes.
        TweenLocalHeight(rising, 0.0f, kLiftSeconds).SetDelay(kRevealDelaySeconds + kLiftSeconds);
    }
    // The callback holds a handle and checks it when it runs, since the animator may be gone by
    // then.
    engine::Handle<engine::Animator> chest = anim;
    Invoke("HideChest", kHideChestSeconds, [chest] {
        if (engine::Animator* shown = chest.get()) {
            shown->gameObject().SetActive(false);
        }
    });
}

void ChestButton::SetRewardType(ChestRewardType type) {
    if (type == ChestRewardType::TopReward) {
        GiveTopReward();
    } else {
        // Any type other than TopReward pays gems.
        ShowGems();
    }
}

void ChestButton::Switch(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* shown = object.get()) {
        shown->SetActive(on);
    }
}

void ChestButton::ShowGems() {
    Switch(_gem, true);
    Switch(_gemNum, true);
    Switch(_propImage, false);
    // Drawn once, so the label and the later payment use the same amount; a failed draw gives 0.
    const int amount = GetRandomGemCount();
    if (const engine::GameObject* label = _gemNum.get()) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            text->setText(std::to_string(amount));
        }
    }
    if (amount == 0) {
        return;  // nothing to fly in
    }
    Invoke("ShowCoin", kPayDelaySeconds, [this, amount] { PayGems(amount); });
}

void ChestButton::PayGems(int amount) const {
    MyUIManager* ui = MyUIManager::Instance();
    if (!ui) {
        // No panel manager to fly the gems: they are still paid.
        engine::Debug::LogError("ChestButton: no MyUIManager to show " + std::to_string(amount) +
                                " gems; paid without the fly-in");
        CoinTweenPanel::CreditStored(amount);
        return;
    }
    // The gems fly from their icon, or from the chest when there is none.
    const engine::GameObject* from = _gem.get();
    ui->ShowCoin(from ? *from : gameObject(), ui->coinEndTrans, amount);
}

int ChestButton::GetRandomGemCount() {
    ChestCtrl* room = _chestCtrl.get();
    if (!room) {
        engine::Debug::LogError("ChestButton '" + name() + "': no ChestCtrl above it");
        return 0;
    }
    if (room->GemsLeft() == 0) {
        engine::Debug::LogError("ChestButton: every amount of the gem pool is drawn in this visit");
        return 0;
    }
    return DrawGemRewardCount(room->gemRewardCount);
}

int ChestButton::NextTrailIndex() {
    // The stored number of the last trail won is also the zero-based index of the next: 1 gives
    // index 1, which is trail 2. At kLastTrail, or for a negative value, it starts over at 0.
    const int next = engine::PlayerPrefs::GetInt(TagIDs::GotTrailNum, 0);
    return next >= 0 && next < kLastTrail ? next : 0;
}

int ChestButton::NextTrailIndex(std::size_t pictures) {
    const int next = NextTrailIndex();
    // With two pictures, a next index of 2 wraps to 0.
    return static_cast<std::size_t>(next) < pictures ? next : 0;
}

std::shared_ptr<engine::Sprite> ChestButton::PictureOf(
    const std::vector<std::shared_ptr<engine::Sprite>>& pictures, int index) {
    if (pictures.empty()) {
        return nullptr;
    }
    return index >= 0 && index < static_cast<int>(pictures.size()) ? pictures[index]
                                                                   : pictures.front();
}

void ChestButton::GiveTopReward() {
    Switch(_gem, false);
    Switch(_gemNum, false);
    Switch(_propImage, true);
    // Past the end of the chest's pictures the trail won is the first one, not only its
    // picture.
    const int t = NextTrailIndex(topRewardSprite.size());
    // Without pictures the image is left as it is, but the trail is still given.
    if (const engine::GameObject* prop = _propImage.get(); prop && !topRewardSprite.empty()) {
        if (auto* image = prop->GetComponent<engine::Image>()) {
            image->setSprite(PictureOf(topRewardSprite, t));
        }
    }
    // One step: a game killed here has the trail won and in use, or still to win.
    const int won = t + 1;
    engine::PlayerPrefs::Transaction([won] {
        // Starts at 0 so that the no-trail choice is cleared too, and runs before the won trail is
        // marked, which lies in the same range.
        for (int n = 0; n <= kLastTrail; ++n) {
            engine::PlayerPrefs::SetInt(TrailKey(n, "isUsing"), 0);
        }
        engine::PlayerPrefs::SetInt(TagIDs::GotTrailNum, won);
        engine::PlayerPrefs::SetInt(TrailKey(won, "isUsing"), 1);
        engine::PlayerPrefs::SetInt(TrailKey(won, "isUnlock"), 1);
    });
    // Shows the popup only; the reward is already stored.
    Invoke("ShowTopRewardPanel", kPayDelaySeconds, [this] { ShowTopRewardPanel(); });
}

void ChestButton::ShowTopRewardPanel() const {
    if (const ChestCtrl* room = _chestCtrl.get()) {
        if (engine::GameObject* popup = room->topRewardPanel.get()) {
            popup->SetActive(true);
        }
    }
}

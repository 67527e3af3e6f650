// The settings panel: the stored sound and vibration values applied on every opening (also when
// a switch already shows them), a flipped switch stored with its images, and the way home.
#include "levels/ui/SettingPanel.h"

#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "core/TagIDs.h"
#include "core/VibratorManager.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Toggle.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Drives a settings panel wired by hand and compares the places where one setting lives: the
// toggle, its two images, the stored value and the live switch in AudioManager or VibratorManager.
// MakePanel builds the toggles and the closed panel; a test prepares the store, calls Open and
// then looks at all of them. The `sound` and `vibrate` pointers belong to the latest MakePanel
// call and are null before the first.
class SettingPanelTest : public LevelRoadTest {
  protected:
    // A switch with its on image (child 0) and off image (child 1).
    engine::Toggle* MakeToggle(const std::string& name) {
        GameObject* object = Make(name);
        // The order of these two calls gives the child indices that OnImage reads; swapped, the
        // images would be judged the wrong way round.
        Make("On")->SetParent(object);
        Make("Off")->SetParent(object);
        return object->AddComponent<engine::Toggle>();
    }
    // The panel, switched off until Open.
    SettingPanel* MakePanel() {
        GameObject* object = Make("SettingPanel");
        // Off before the component is added, so the panel is not shown while its toggle fields are
        // still empty.
        object->SetActive(false);
        sound = MakeToggle("Sound");
        vibrate = MakeToggle("Vibrate");
        auto* panel = object->AddComponent<SettingPanel>();
        panel->soundToggle = sound;
        panel->vibrateToggle = vibrate;
        return panel;
    }
    static bool OnImage(const engine::Toggle& toggle) {
        // Both images count: true needs the on image shown and the off image hidden, and any other
        // mix gives false.
        return toggle.transform().GetChild(0)->gameObject().activeSelf() &&
               !toggle.transform().GetChild(1)->gameObject().activeSelf();
    }

    engine::Toggle* sound = nullptr;
    engine::Toggle* vibrate = nullptr;
};

TEST_F(SettingPanelTest, OpeningAppliesTheStoredValuesWhateverTheSwitchesShow) {
    struct Case {
        bool stored;
        bool switchShows;
    };
    // The cases where the switch already shows the stored value matter most: setting it again
    // changes nothing, so a panel that relied on the change event alone would leave the live
    // switches wrong.
    for (const Case c :
         {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", shows " << c.switchShows);
        SettingPanel* panel = MakePanel();
        // The live switches disagree with the store, so only an applied value passes.
        AudioManager::SoundSwitch(!c.stored);
        VibratorManager::OpenVibrator(!c.stored);
        PlayerPrefs::SetInt(TagIDs::SoundEnable, c.stored ? 1 : 0);
        PlayerPrefs::SetInt(TagIDs::VibratorEnable, c.stored ? 1 : 0);
        // Set without notifying, so no handler stores or applies the shown value before Open runs.
        sound->SetIsOnWithoutNotify(c.switchShows);
        vibrate->SetIsOnWithoutNotify(c.switchShows);
        panel->Open();
        EXPECT_EQ(sound->isOn(), c.stored);
        EXPECT_EQ(vibrate->isOn(), c.stored);
        EXPECT_EQ(AudioManager::SoundOn(), c.stored);
        EXPECT_EQ(VibratorManager::VibratorEnable(), c.stored);
        EXPECT_EQ(OnImage(*sound), c.stored);
        EXPECT_EQ(OnImage(*vibrate), c.stored);
        panel->Close();
    }
}

TEST_F(SettingPanelTest, AFlippedSwitchIsStoredAndShown) {
    SettingPanel* panel = MakePanel();
    panel->Open();
    // Unlike SetIsOnWithoutNotify, this runs the panel's handlers, which store the value and swap
    // the images.
    sound->setIsOn(false);
    vibrate->setIsOn(false);
    // The fallback is the opposite of the expected value, so a key that was not written fails the
    // check.
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SoundEnable, 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::VibratorEnable, 1), 0);
    EXPECT_FALSE(OnImage(*sound));
    EXPECT_FALSE(OnImage(*vibrate));
    vibrate->setIsOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::VibratorEnable, 0), 1);
    EXPECT_TRUE(OnImage(*vibrate));
}

TEST_F(SettingPanelTest, ExitGoesHomeAndClosesThePanel) {
    GameObject* ui = Make("MyUIManager");
    auto* manager = ui->AddComponent<MyUIManager>();
    GameObject* home = Make("MainPanel");
    // Home starts hidden and the play panel shown, the reverse of the expected end, so both checks
    // need Exit to do its work.
    home->SetActive(false);
    GameObject* play = Make("PlayPanel");
    manager->mainPanel = home;
    manager->playPanel = play;
    SettingPanel* panel = MakePanel();
    panel->Open();
    // Exit has to close the panel itself; the test does not call Close.
    panel->Exit();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(home->activeSelf());
    EXPECT_FALSE(play->activeSelf());
}

}  // namespace
}  // namespace leveltest

// The start overlay's fade at the first press, and the star line by the stars earned.
#include <gtest/gtest.h>

#include <string>

#include "core/TagIDs.h"
#include "levels/ui/StarUI.h"
#include "levels/ui/StartPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/input/InputService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// Checks two small pieces of the level's UI that do their work when they are switched on. The
// tests build an object switched off, add the component, set what it needs and then activate it.
// The start overlay goes opaque and waits for a press, while the star line reads the stored star
// count, so that count has to be stored before the activation.
class StartAndStarTest : public LevelRoadTest {};

TEST_F(StartAndStarTest, TheFirstPressFadesTheStartOverlayAwayAndItComesBackOpaque) {
    GameObject* overlay = Make("StartPanel");
    overlay->SetActive(false);
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    overlay->AddComponent<StartPanel>();
    overlay->SetActive(true);
    Frames(3);
    EXPECT_TRUE(overlay->activeSelf()) << "no press yet";

    engine::InputService::Current().PointerDown({10.0f, 10.0f});
    // The press is held for one frame, so the overlay's update can see it before the release.
    Frames(1);
    engine::InputService::Current().PointerUp();
    // Short enough to catch the overlay in the middle of its fade; the further 0.1 s below
    // completes it.
    Seconds(0.05f);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_GT(group->alpha(), 0.0f);
    Seconds(0.1f);
    EXPECT_FALSE(overlay->activeSelf());

    overlay->SetActive(true);
    // No frame runs in between, so the switch-on itself must restore the alpha that the fade took
    // down.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Frames(3);
    EXPECT_TRUE(overlay->activeSelf()) << "a new showing waits for a new press";
}

TEST_F(StartAndStarTest, TheStarLineShowsTheStarsEarnedAndHidesOnThree) {
    struct Case {
        int stars;
        const char* text;
        bool lineShown;
    };
    for (const Case c : {Case{0, "keep", true}, Case{1, "+20", true}, Case{2, "+10", true},
                         Case{3, "keep", false}}) {
        SCOPED_TRACE(c.stars);
        engine::PlayerPrefs::SetInt(TagIDs::StarsNum, c.stars);
        GameObject* line = Make("StarUI");
        line->SetActive(false);
        auto* ui = line->AddComponent<StarUI>();
        for (int i = 0; i < 3; ++i) {
            ui->_starImg.emplace_back(Make("Star"));
        }
        ui->text = Make("Text")->AddComponent<engine::Text>();
        // A marker text: where "keep" is still there afterwards, with 0 or 3 stars, the line left
        // the text alone.
        ui->text->setText("keep");
        line->SetActive(true);
        EXPECT_EQ(line->activeSelf(), c.lineShown);
        EXPECT_EQ(ui->text->text(), c.text);
        if (c.lineShown) {
            for (int i = 0; i < 3; ++i) {
                // The first `stars` images are lit: with 2 stars, images 0 and 1 are on and image
                // 2 is off.
                EXPECT_EQ(ui->_starImg[static_cast<std::size_t>(i)]->activeSelf(), i < c.stars);
            }
        }
    }
}

}  // namespace
}  // namespace leveltest

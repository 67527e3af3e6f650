/*
 * Checks how a reported share of progress turns into praise. StartCheck keeps the share and starts
 * a timer; when it fires, the share is compared with a record, at most one step is played, and the
 * record moves past it. The tests move engine time forward and read the played clips back from the
 * audio output's event list. The timer comes from CountdownTimer, so a full or cancelled timer
 * list also affects the praise.
 */
#include "core/FeedbackSoundEffects.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/CountdownTimer.h"
#include "core/SFXManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "tests/support/EngineTest.h"

namespace {

// lowest() is the most negative float, so any share is above this record. min() would be the
// smallest positive one.
constexpr float kLowest = std::numeric_limits<float>::lowest();
constexpr float kHighest = std::numeric_limits<float>::max();

// A level effect player whose clip i is named "c<i>", and the praise with a 0.2 s check delay.
class FeedbackSoundEffectsTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        engine::GameObject* sfx = Make("SFX");
        sfx->AddComponent<engine::AudioSource>();
        auto* player = sfx->AddComponent<SFXManager>();
        // The clips run from c0 to c33, which covers all five steps, clips 29 to 33.
        for (int i = 0; i < 34; ++i) {
            player->clip_list.push_back(
                std::make_shared<engine::AudioClip>("c" + std::to_string(i), 0.5f));
        }
        praise = Make("Praise")->AddComponent<FeedbackSoundEffects>();
        praise->ckeckTime = 0.2f;
    }
    // The praise steps played since the last call (clip 29 is step 0).
    std::vector<int> Steps() {
        std::vector<int> out;
        for (const auto& e : engine::AudioOutput::Current().EventsOf("PlayOneShot")) {
            // The name carries the index: "c31" gives 31, and 31 - 29 is step 2.
            out.push_back(std::stoi(e.clip.substr(1)) - FeedbackSoundEffects::FirstStepClip);
        }
        // Clearing the list makes the next call return only what was played after this one.
        engine::AudioOutput::Current().Clear();
        return out;
    }
    // Waits 0.25 s, a little more than the 0.2 s delay, so the check has run when this returns.
    void Report(float share) {
        praise->StartCheck(share);
        Seconds(0.25f);
    }

    FeedbackSoundEffects* praise = nullptr;
};

// Starts from record, reports share once, and expects the given steps and newRecord. Empty steps
// mean silence.
struct RuleCase {
    const char* name;
    float record;
    float share;
    std::vector<int> steps;
    float newRecord;
};

// The base is already a test fixture, so the parameter comes through WithParamInterface.
// TestWithParam would bring in a second test base.
class FeedbackRuleTable : public FeedbackSoundEffectsTest,
                          public ::testing::WithParamInterface<RuleCase> {};

TEST_P(FeedbackRuleTable, PlaysTheHighestStepDueAndMovesTheRecordPastIt) {
    praise->maxRecordNum = GetParam().record;
    Report(GetParam().share);
    EXPECT_EQ(Steps(), GetParam().steps);
    // An exact comparison, so the table has to hold the very float values the component stores.
    EXPECT_EQ(praise->maxRecordNum, GetParam().newRecord);
    EXPECT_TRUE(praise->canCheck);
}

// With record 0.51, a share of 0.7 plays step 2 and moves the record to 0.81, while 0.3 lies below
// the record and plays nothing. Shares of exactly 0.25 and 0.5 still belong to the lower step, but
// 0.8 already counts for step 3.
INSTANTIATE_TEST_SUITE_P(
    Rules, FeedbackRuleTable,
    ::testing::Values(RuleCase{"below_every_step", kLowest, 0.05f, {}, kLowest},
                      // 0.1f lies just above 0.1 in double precision; 0.25 and 0.5 are exact.
                      RuleCase{"tenth", kLowest, 0.1f, {0}, 0.26f},
                      RuleCase{"quarter_exactly", kLowest, 0.25f, {0}, 0.26f},
                      RuleCase{"half_exactly", kLowest, 0.5f, {1}, 0.51f},
                      RuleCase{"above_half", kLowest, 0.6f, {2}, 0.81f},
                      RuleCase{"eight_tenths", kLowest, 0.8f, {3}, 0.96f},
                      RuleCase{"ninety_five_hundredths", kLowest, 0.95f, {3}, 0.96f},
                      RuleCase{"all_woken", kLowest, 1.0f, {4}, kHighest},
                      RuleCase{"step_already_played", 0.51f, 0.3f, {}, 0.51f},
                      RuleCase{"next_step_after_one", 0.51f, 0.7f, {2}, 0.81f},
                      RuleCase{"last_step_after_three", 0.96f, 0.99f, {4}, kHighest},
                      RuleCase{"nothing_after_the_last", kHighest, 1.0f, {}, kHighest}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackSoundEffectsTest, ReportsWithinOneDelayMakeOneCheckWithTheLatestShare) {
    praise->StartCheck(0.3f);
    Seconds(0.1f);
    EXPECT_FALSE(praise->canCheck);
    // The second report replaces the share but not the timer. The first timer fires at 0.2 s, and
    // by 0.25 s step 3 has played for 0.9; a timer restarted here would not fire before 0.3 s.
    praise->StartCheck(0.9f);
    Seconds(0.15f);
    EXPECT_EQ(Steps(), std::vector<int>{3});
    Report(0.4f);
    EXPECT_EQ(Steps(), std::vector<int>{}) << "step 1, skipped on the way, is not played later";
}

TEST_F(FeedbackSoundEffectsTest, AfterTheLastStepNothingPlaysUntilTheRecordIsCleaned) {
    // 0.3 plays step 1 and sets the record to 0.51. 0.97 then plays step 4 and lifts the record to
    // the highest float, so 1.0 stays silent.
    Report(0.3f);
    Report(0.97f);
    Report(1.0f);
    EXPECT_EQ(Steps(), (std::vector<int>{1, 4}));
    praise->CleanPlayedRecord();
    Report(0.3f);
    EXPECT_EQ(Steps(), std::vector<int>{1});
}

TEST_F(FeedbackSoundEffectsTest, APictureShowsItsStepAndFadesAfterItsTimer) {
    engine::GameObject* pictureObject = Make("Picture");
    auto* picture = pictureObject->AddComponent<engine::Image>();
    // Transparent and grey at first, so both the rise in opacity and an unwanted change of colour
    // would show.
    picture->setColor({0.5f, 0.5f, 0.5f, 0.0f});
    auto* pop = pictureObject->AddComponent<engine::TweenAnimation>();
    // With automatic play off, only the praise can have started the tween when IsPlaying is
    // checked.
    pop->autoPlay = false;
    pop->endValueV3 = {2, 2, 2};
    praise->image = picture;
    // One sprite for each step, used by step number: a share of 0.6 plays step 2 and shows sprite
    // 2.
    for (int i = 0; i < 5; ++i) {
        praise->imageSpriteArray.push_back(std::make_shared<engine::Sprite>());
    }
    Report(0.6f);
    EXPECT_EQ(picture->sprite(), praise->imageSpriteArray[2]);
    EXPECT_EQ(picture->color().a, 1.0f);
    EXPECT_EQ(picture->color().r, 0.5f) << "only the opacity changes";
    EXPECT_TRUE(pop->IsPlaying()) << "its tween animation restarted";
    // The check fires about 0.2 s after the report, so this point is about 0.3 s into the display.
    // The next wait ends at about 0.9 s, past 0.56 + 0.24 = 0.8 s.
    Seconds(0.25f);
    EXPECT_EQ(picture->color().a, 1.0f) << "held until the 0.56 s timer";
    Seconds(0.6f);
    EXPECT_EQ(picture->color().a, 0.0f) << "faded out in 0.24 s";
}

TEST_F(FeedbackSoundEffectsTest, ARefusedTimerDoesNotLeaveThePraisePending) {
    CountdownTimer* timers = CountdownTimer::Instance();
    // Fills the service until it refuses. The timers last 5 s, so no slot comes free before the
    // praise asks for one.
    while (timers->StartTimer(5.0f, CountdownTimer::Action([] {}))) {
    }
    praise->StartCheck(0.6f);
    // A refused timer never fires, so it could not set canCheck again. The flag has to stay true
    // for the next report to be able to start a check.
    EXPECT_TRUE(praise->canCheck);
    timers->CancelAllTimers();
    Report(0.6f);
    EXPECT_EQ(Steps(), std::vector<int>{2});
}

TEST_F(FeedbackSoundEffectsTest, ACancelledCheckStaysPending) {
    praise->StartCheck(0.6f);
    // The cancelled timer was the one that would have set canCheck again. The later report
    // therefore starts no new check and stays silent.
    CountdownTimer::Instance()->CancelAllTimers();
    Report(0.9f);
    EXPECT_EQ(Steps(), std::vector<int>{});
    EXPECT_FALSE(praise->canCheck);
}

}  // namespace

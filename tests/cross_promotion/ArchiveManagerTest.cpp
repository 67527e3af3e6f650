// The module's local archive in the preference store: a fresh record on first run, the daily
// reset on the device's calendar, restarts and broken records.
#include <memory>
#include <string>

#include "cross_promotion/archive/ArchiveManager.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/Json.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/ScopedWallClock.h"
#include "tests/support/EngineTest.h"

namespace {

using CrossPromotion::Archive::ArchiveManager;

// One preference store kept across engine runs, as the device keeps it between starts.
class ArchiveManagerTest : public ::testing::Test {
  protected:
    std::shared_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>(
        0, engine::FakeWallClock::FixedOffset(8 * 3600));  // a zone east of UTC
    engine::ScopedWallClock installed{clock};
    std::unique_ptr<engine::Runtime> runtime;

    void TearDown() override { runtime.reset(); }

    // A new start of the game: a fresh engine on the kept store, with the archive's object.
    ArchiveManager& Start() {
        runtime.reset();
        engine::RuntimeOptions options;
        options.preferences = store;
        runtime = std::make_unique<engine::Runtime>(options);
        return *engine::GameObject::Create("Archive")->AddComponent<ArchiveManager>();
    }
    std::string Stored() const { return engine::PlayerPrefs::GetString("archive_data"); }
};

TEST_F(ArchiveManagerTest, FirstRunSavesAFreshRecordInTheStoredFormat) {
    clock->SetLocal({2026, 3, 10, 9, 30});
    ArchiveManager& archive = Start();
    EXPECT_EQ(Stored(), "{\"archiveTime\":" + std::to_string(clock->UnixSeconds()) +
                            ",\"dailyAlreadyPromotionList\":[],\"userName\":\"\",\"userPhone\":"
                            "\"\",\"userNation\":\"\",\"userEmail\":\"\",\"userAddress\":\"\"}");
    archive.AddGameAlreadyPromotion("com.maker.alpha");
    archive.AddGameAlreadyPromotion("com.maker.alpha");
    archive.AddGameAlreadyPromotion("");
    EXPECT_TRUE(archive.IsGameAlreadyPromotion("com.maker.alpha"));
    EXPECT_FALSE(archive.IsGameAlreadyPromotion("COM.MAKER.ALPHA"));
    EXPECT_FALSE(archive.IsGameAlreadyPromotion(""));
    EXPECT_EQ(archive.data()->dailyAlreadyPromotionList.size(), 1u);
}

TEST_F(ArchiveManagerTest, TheListSurvivesRestartsOfTheSameDayAndResetsOnTheNext) {
    clock->SetLocal({2026, 3, 10, 9, 0});
    Start().AddGameAlreadyPromotion("com.maker.alpha");
    UserInfo profile{"Ann", "123456789", "DE", "a@b.c", ""};
    ArchiveManager* archive = &Start();
    archive->SaveUserInfo(&profile);

    clock->SetLocal({2026, 3, 10, 23, 50});
    archive = &Start();
    EXPECT_TRUE(archive->IsGameAlreadyPromotion("com.maker.alpha"));
    // Saving late in the day must not push the reset to the day after tomorrow.
    clock->SetLocal({2026, 3, 11, 0, 10});
    archive->SaveArchiveData();

    clock->SetLocal({2026, 3, 11, 8, 0});
    archive = &Start();
    EXPECT_FALSE(archive->IsGameAlreadyPromotion("com.maker.alpha"));
    EXPECT_EQ(archive->LoadUserInfo().name, "Ann");  // the profile is untouched
    EXPECT_EQ(archive->UserAddress(), "");
    const engine::JsonNode stored = engine::Json::Parse(Stored());
    EXPECT_EQ(stored["archiveTime"].get<std::int64_t>(), clock->UnixSeconds());
    EXPECT_TRUE(stored["dailyAlreadyPromotionList"].empty());
}

TEST_F(ArchiveManagerTest, AnUnreadableRecordIsReplacedAndMissingMembersReadEmpty) {
    clock->SetLocal({2026, 3, 10, 9, 0});
    const std::int64_t now = clock->UnixSeconds();
    Start();
    struct Case {
        const char* stored;
        bool replaced;
    };
    const Case cases[] = {
        {"not json", true},
        {"[1,2]", true},
        {"{\"userName\":\"Bo\"}", false},  // no stamp: day 1970, reset at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetString("archive_data", c.stored);
        ArchiveManager& archive = Start();
        EXPECT_EQ(archive.data()->archiveTime, now);
        EXPECT_EQ(archive.UserName(), c.replaced ? "" : "Bo");
        EXPECT_EQ(engine::Json::Parse(Stored())["userName"], c.replaced ? "" : "Bo");
    }
}

TEST_F(ArchiveManagerTest, PauseAndQuitSaveTheProfileEdits) {
    clock->SetLocal({2026, 3, 10, 9, 0});
    ArchiveManager& archive = Start();
    archive.SetUserNation("FR");
    EXPECT_EQ(engine::Json::Parse(Stored())["userNation"], "");  // setters do not save
    runtime->SimulatePause(true);
    EXPECT_EQ(engine::Json::Parse(Stored())["userNation"], "FR");
    archive.SetUserEmail("x@y.z");
    runtime->SimulateQuit();
    EXPECT_EQ(engine::Json::Parse(Stored())["userEmail"], "x@y.z");
}

}  // namespace

/*
 * Checks that the static PlayerPrefs calls go to whichever store is installed, and that installing
 * null brings back the same in-memory fallback with its values intact.
 */
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlayerPrefsTest, ForwardsToTheInstalledStoreAndFallsBackToMemory) {
    const std::shared_ptr<PreferenceStore> fallback = PlayerPrefs::store();
    ASSERT_NE(fallback, nullptr);
    EXPECT_FALSE(fallback->persistent());
    PlayerPrefs::SetInt("PlayerPrefsTest.before", 1);

    const auto installed = PreferenceStore::InMemory({{"SavedLevelNum", 5}});
    // Install hands back the store it replaces, and no values are carried over between the two.
    EXPECT_EQ(PlayerPrefs::Install(installed), fallback);
    EXPECT_EQ(PlayerPrefs::GetInt("SavedLevelNum", 1), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerPrefsTest.before"));
    PlayerPrefs::SetString("archive_data", "{}");
    PlayerPrefs::SetFloat("f", 0.5f);
    EXPECT_EQ(installed->GetString("archive_data"), "{}");
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    PlayerPrefs::DeleteKey("f");
    EXPECT_FALSE(installed->HasKey("f"));
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(installed->Dump().empty());

    EXPECT_EQ(PlayerPrefs::Install(nullptr), installed);
    EXPECT_EQ(PlayerPrefs::store(), fallback);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerPrefsTest.before"), 1);
    // The fallback lives on after the test, so the key is taken out again for later ones.
    PlayerPrefs::DeleteKey("PlayerPrefsTest.before");
}

}  // namespace
}  // namespace engine

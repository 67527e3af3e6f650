// The delivery profile form as shipped in the list panel's profile layout: filling from the
// archive, each field's rules and messages, storing trimmed details in the profile and the
// archive; and the shop's reading of a country value through the shipped country table.
#include <string>

#include "cross_promotion/archive/ArchiveManager.h"
#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/ui/CountryTable.h"
#include "cross_promotion/ui/NetProfit_ProfilePanel.h"
#include "cross_promotion/ui/NetProfit_ShopPanel.h"
#include "cross_promotion/ui/PanelLayoutController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/java/FakeAndroid.h"
#include "platform/java/FakeJavaScope.h"
#include "platform/ui/InputField.h"
#include "tests/cross_promotion/ui/ModuleCanvasTest.h"

namespace cptest {
namespace {

using CrossPromotion::NetProfit_ShopPanel;
using CrossPromotion::Archive::ArchiveManager;
using CrossPromotion::Core::CrossPromotionCore;
using CrossPromotion::UI::CountryTable;
using CrossPromotion::UI::PanelLayoutController;

const std::string kInfo = "Content/InfoLayout/";

// Opens the shipped form without a server. Tests type through Type, read the messages through
// Error, and then compare the module's profile with the archive, the two places that valid details
// go to.
class ProfileFormTest : public ModuleCanvasTest {
  protected:
    void SetUp() override {
        // The manager is asked for first, before the archive and the core are looked up and kept
        // for the test.
        Manager();
        archive = ArchiveManager::Instance();
        core = CrossPromotionCore::Instance();
    }

    // The list panel switched to its profile layout (the form starts there).
    engine::GameObject& OpenForm() {
        auto* panel = Manager().OpenPanel(UIPanelName::ListAppPanel, false);
        EXPECT_NE(panel, nullptr);
        Frames(1);
        panel->GetComponent<PanelLayoutController>()->ShowInfoLayout();
        // The form fills and tests its fields during this frame, so a caller finds the messages
        // ready without having typed anything.
        Frames(1);
        return panel->gameObject();
    }
    engine::InputField& Field(const engine::GameObject& panel, const std::string& name) {
        return Get<engine::InputField>(panel, kInfo + name);
    }
    void Type(const engine::GameObject& panel, const std::string& name, const std::string& text) {
        // Setting the text also sets off the form's tests, which is why messages and stored values
        // are read right after it with no frame in between.
        Field(panel, name).setText(text);
    }
    std::string Error(const engine::GameObject& panel, const std::string& line) {
        // A hidden line reads as an empty string, so comparing with "" means that no message is
        // shown.
        return Shown(panel, kInfo + line) ? TextOf(panel, kInfo + line + "/Message") : "";
    }
    bool Red(const engine::GameObject& panel, const std::string& name) {
        return Field(panel, name).textComponent()->color() == engine::Color{1, 0, 0, 1};
    }

    ArchiveManager* archive = nullptr;
    CrossPromotionCore* core = nullptr;
};

// Four fields have an error line and the address has none. Details are stored together, so an
// address typed while the other fields are empty must not reach the profile.
TEST_F(ProfileFormTest, AnEmptyFormMarksEveryTestedFieldAndStoresNothing) {
    engine::GameObject& panel = OpenForm();
    for (const char* line : {"NameError", "PhoneError", "NationError", "EmailError"}) {
        EXPECT_EQ(Error(panel, line), "Input cannot be empty") << line;
    }
    EXPECT_TRUE(Red(panel, "NameField"));
    EXPECT_TRUE(Red(panel, "EmailField"));
    Type(panel, "AddressField", "1 Main St");
    EXPECT_EQ(core->UserInfo().address, "") << "the address alone stores nothing";
}

// The phone number is corrected last, so everything typed before it has to wait and is then stored
// in one go.
TEST_F(ProfileFormTest, EachFieldFollowsItsRuleAndAllValidStoresTrimmedDetails) {
    engine::GameObject& panel = OpenForm();
    Type(panel, "NameField", "   ");
    EXPECT_EQ(Error(panel, "NameError"), "Input cannot be empty") << "only spaces is empty";
    Type(panel, "NameField", "  Ann Lee ");
    EXPECT_EQ(Error(panel, "NameError"), "");
    EXPECT_FALSE(Red(panel, "NameField"));
    Type(panel, "NationField", "TH");
    Type(panel, "EmailField", "ann@mail");
    EXPECT_EQ(Error(panel, "EmailError"), "Incorrect formatting");
    Type(panel, "EmailField", "ann@mail.test");
    // The spaces round the address stay in the field; the stored value below is "9 Soi 4".
    Type(panel, "AddressField", " 9 Soi 4 ");
    Type(panel, "PhoneField", "0812345678");
    EXPECT_EQ(Error(panel, "PhoneError"), "Incorrect formatting") << "no leading 0";
    EXPECT_EQ(core->UserInfo().name, "") << "nothing stored while a field is wrong";

    // This is the last wrong field, so this one change makes the form valid and stores all five
    // details, including those typed much earlier.
    Type(panel, "PhoneField", "+66812345678");
    EXPECT_EQ(Error(panel, "PhoneError"), "");
    const UserInfo& profile = core->UserInfo();
    EXPECT_EQ(profile.name, "Ann Lee");
    EXPECT_EQ(profile.phone, "+66812345678");
    EXPECT_EQ(profile.nation, "TH");
    EXPECT_EQ(profile.email, "ann@mail.test");
    EXPECT_EQ(profile.address, "9 Soi 4");
    EXPECT_EQ(archive->UserName(), "Ann Lee");
    EXPECT_EQ(archive->UserAddress(), "9 Soi 4");
    // Looking for the name inside the saved text shows that it was written to the preferences and
    // is not just held in memory, without tying the test to the saved layout.
    EXPECT_NE(engine::PlayerPrefs::GetString("archive_data", "").find("Ann Lee"), std::string::npos)
        << "saved in the store";
}

TEST_F(ProfileFormTest, AStoredProfileFillsTheFormWithoutErrors) {
    // The empty address is deliberate: the form must accept it. The phone number here has neither
    // a plus sign nor a leading zero, and passes as well.
    UserInfo stored{"Bo", "123456789", "PH", "bo@x.test", ""};
    archive->SaveUserInfo(&stored);
    // Clearing the module's copy after the save means that the email found at the end can have
    // come from the archive alone.
    core->UserInfo() = UserInfo{};
    engine::GameObject& panel = OpenForm();
    EXPECT_EQ(Field(panel, "NameField").text(), "Bo");
    EXPECT_EQ(Field(panel, "NationField").text(), "PH");
    EXPECT_EQ(Field(panel, "AddressField").text(), "");
    for (const char* line : {"NameError", "PhoneError", "NationError", "EmailError"}) {
        EXPECT_EQ(Error(panel, line), "") << line;
    }
    EXPECT_EQ(core->UserInfo().email, "bo@x.test") << "copied into the module's profile";
}

TEST_F(ProfileFormTest, CountryValuesReadAsTwoLetterCodes) {
    // A two-letter value is trimmed and put in capitals. With separators the last part counts, so
    // "en_PH" gives PH and "zh-Hant-TW" gives TW, while "ab_cd_e1" ends in a part that is not two
    // letters and falls to US instead of going back to "cd". Longer values are looked up as
    // country names in English or in local spelling, whatever their case. Whatever matches nothing
    // gives US.
    const std::pair<const char*, const char*> table[] = {
        {"", "US"},           {"th", "TH"},          {"  vn ", "VN"},    {"en_PH", "PH"},
        {"zh-Hant-TW", "TW"}, {"--", "US"},          {"Thailand", "TH"}, {"THAILAND", "TH"},
        {"ไทย", "TH"},        {"Deutschland", "DE"}, {"Việt Nam", "VN"}, {"Philippines", "PH"},
        {"Pilipinas", "PH"},  {"中華民國", "TW"},    {"Atlantis", "US"}, {"ab_cd_e1", "US"},
    };
    for (const auto& [value, code] : table) {
        EXPECT_EQ(NetProfit_ShopPanel::NormalizeCountry(value), code) << value;
    }
    const auto shipped = CountryTable::Shipped();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->regions.size(), 249u) << "every ISO 3166-1 region";
}

// With the flag set the result is a culture, otherwise the bare country code. A country without a
// culture of its own falls back to en-US but keeps its code, so "de" gives en-US and DE; an empty
// country gives en-US and US.
TEST_F(ProfileFormTest, TheLanguageParameterIsACultureOrTheCountryCode) {
    const std::tuple<const char*, const char*, const char*> table[] = {
        {"TH", "th-TH", "TH"}, {"PH", "tl-PH", "PH"}, {"MY", "ms-MY", "MY"}, {"ID", "id-ID", "ID"},
        {"IN", "hi-IN", "IN"}, {"VN", "vi-VN", "VN"}, {"CN", "zh-CN", "CN"}, {"US", "en-US", "US"},
        {"de", "en-US", "DE"}, {"", "en-US", "US"},
    };
    for (const auto& [country, culture, code] : table) {
        EXPECT_EQ(NetProfit_ShopPanel::LanguageParameter(country, true), culture) << country;
        EXPECT_EQ(NetProfit_ShopPanel::LanguageParameter(country, false), code) << country;
    }
}

TEST_F(ProfileFormTest, TheCountryComesFromTheArchiveElseTheDeviceAndIsStoredNormalised) {
    engine::java::FakeJavaScope java;
    engine::java::FakeAndroid android;
    archive->SetUserNation("th");
    // A value in the archive wins over the device. "th" becomes "TH" and is stored in that form,
    // and the quoted capitals found in the preferences show that the change was also saved.
    EXPECT_EQ(NetProfit_ShopPanel::ResolveCountry(), "TH");
    EXPECT_EQ(archive->UserNation(), "TH") << "written back";
    EXPECT_NE(engine::PlayerPrefs::GetString("archive_data", "").find("\"TH\""), std::string::npos);

    // The archive is emptied before each device case, because a stored value would be used first
    // and the device never asked.
    archive->SetUserNation("");
    android.SetCountry("my");
    EXPECT_EQ(NetProfit_ShopPanel::ResolveCountry(), "MY");
    EXPECT_EQ(archive->UserNation(), "") << "the device's code needed no change";

    archive->SetUserNation("");
    // With neither an archived nor a device country, the default US is used.
    android.SetCountry("");
    EXPECT_EQ(NetProfit_ShopPanel::ResolveCountry(), "US");

    archive->SetUserNation("");
    // A failing locale call must not reach the caller: it ends in the same default and a warning.
    // The warning is matched by its beginning, since the text of the failure follows it.
    java->ThrowAlways("java.util.Locale", "getDefault", "no locale");
    EXPECT_EQ(NetProfit_ShopPanel::ResolveCountry(), "US");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning,
                             "[NetProfit_ShopPanel] 获取安卓地区失败，使用默认US: "));
}

}  // namespace
}  // namespace cptest

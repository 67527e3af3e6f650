/*
 * Checks that text values are loaded from JSON files into settings shared by the whole process,
 * and that bad files are refused. The fixture empties those settings before and after each test
 * and gives each test a file of its own, so nothing leaks from one test to the next. A test writes
 * the file, loads it directly or through the environment variable, then asks for values by key.
 * Loads add up until a reset, so their order decides which value wins.
 */
#include "platform/engine/DeploymentSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Must stay the same text as in the bad files below, or the check that errors do not quote it
// would prove nothing.
constexpr const char* kSecret = "s3cr3t-value";

class DeploymentSettingsTest : public ::testing::Test {
  protected:
    DeploymentSettingsTest() { DeploymentSettings::Reset(); }
    ~DeploymentSettingsTest() override {
        DeploymentSettings::Reset();
        // Returns false without an error when there is no file, as in the "missing" case.
        std::filesystem::remove(file);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load. Opening truncates, so a second call replaces the first text.
    void Write(const std::string& text) const { std::ofstream(file) << text; }
    // The error of loading the file, "" when it loads.
    std::string LoadError() const {
        try {
            DeploymentSettings::LoadFile(file);
            return "";
        } catch (const std::runtime_error& error) {
            return error.what();
        }
    }

    static std::filesystem::path FileOfThisTest() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterized tests contain a slash, as in "SomeTest/missing", which would
        // otherwise be taken for a directory.
        std::replace(name.begin(), name.end(), '/', '-');
        return std::filesystem::path(::testing::TempDir()) / ("deployment-" + name + ".json");
    }

    std::filesystem::path file = FileOfThisTest();
};

TEST_F(DeploymentSettingsTest, AFileOfTextValuesIsReadAndALaterOneOverridesKeyByKey) {
    EXPECT_EQ(DeploymentSettings::Get(DeploymentSettings::kMediationSdkKey), std::nullopt);
    EXPECT_EQ(DeploymentSettings::GetOrEmpty(DeploymentSettings::kMediationSdkKey), "");
    Write(R"({"mediation.sdk_key": "first", "tivra.app_key": "key"})");
    ASSERT_EQ(LoadError(), "");
    // The second file leaves out "tivra.app_key", so finding that key afterwards shows that files
    // are merged, not swapped.
    Write(R"({"mediation.sdk_key": "second"})");
    ASSERT_EQ(LoadError(), "");
    EXPECT_EQ(DeploymentSettings::Get("mediation.sdk_key"), std::string("second"));
    EXPECT_EQ(DeploymentSettings::Get("tivra.app_key"), std::string("key"));
}

struct BadFileCase {
    const char* label;
    const char* text;  // none: the file is missing
    const char* why;
};

class DeploymentBadFileTest : public DeploymentSettingsTest,
                              public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(DeploymentBadFileTest, ABadFileIsRefusedByNameWithoutQuotingItsValuesAndAddsNothing) {
    if (GetParam().text) {
        Write(GetParam().text);
    }
    const std::string error = LoadError();
    EXPECT_THAT(error, ::testing::HasSubstr(file.string()));
    EXPECT_THAT(error, ::testing::HasSubstr(GetParam().why));
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr(kSecret)));
    // The "number_value" row is the telling one: its secret is valid and comes before the bad
    // entry, yet must not be kept.
    EXPECT_EQ(DeploymentSettings::Get("tivra.app_secret"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeploymentBadFileTest,
    ::testing::Values(BadFileCase{"missing", nullptr, "cannot be read"},
                      BadFileCase{"broken_json", R"({"tivra.app_secret": "s3cr3t-value" "x"})",
                                  "is not valid JSON"},
                      BadFileCase{"not_an_object", R"(["s3cr3t-value"])", "must be an object"},
                      BadFileCase{"number_value", R"({"tivra.app_secret": "s3cr3t-value", "n": 5})",
                                  "\"n\" must be text"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DeploymentSettingsTest, TheEnvironmentNamesTheFile) {
    Write(R"({"analytics.ab_target_id": "abc"})");
    ::setenv(DeploymentSettings::kEnvironmentVariable, file.c_str(), 1);
    EXPECT_TRUE(DeploymentSettings::LoadFromEnvironment());
    ::unsetenv(DeploymentSettings::kEnvironmentVariable);
    EXPECT_EQ(DeploymentSettings::Get(DeploymentSettings::kAbTestTargetId), std::string("abc"));
    EXPECT_FALSE(DeploymentSettings::LoadFromEnvironment());
}

}  // namespace
}  // namespace engine

/*
 * Checks that the settings are looked up through the resource store, fall back to defaults when
 * the asset is absent, and keep the default of a field the JSON leaves out.
 */
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tesselinput/TesselInputSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace TesselInput;

namespace {

struct SettingsTest : ::testing::Test {
    // Replace and Remove act on a store shared between tests, so it is restored after each one,
    // failed or not.
    void TearDown() override { engine::Resources::RestoreAll(); }
};

} // namespace

TEST_F(SettingsTest, LoadsTheAssetAndFollowsAReplacement) {
    EXPECT_TRUE(TesselInputSettings::Instance().displayWhenRequest) << "the asset in assets/ sets it";
    TesselInputSettings off;
    off.displayWhenRequest = false;
    engine::Resources::Replace<TesselInputSettings>("TesselInputSettings", std::make_shared<const TesselInputSettings>(off));
    // Instance() was already called above, so this fails if it holds on to the first object.
    EXPECT_FALSE(TesselInputSettings::Instance().displayWhenRequest);
}

TEST_F(SettingsTest, MissingAssetGivesTheDefaultsWithOneWarning) {
    engine::Resources::Remove("TesselInputSettings");
    engine::LogCapture capture;
    EXPECT_TRUE(TesselInputSettings::Instance().displayWhenRequest);
    // The second call must use the defaults without warning again.
    EXPECT_TRUE(TesselInputSettings::Instance().displayWhenRequest);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "The settings asset TesselInputSettings is missing"), 1);
}

TEST_F(SettingsTest, FieldsMissingFromTheJsonKeepTheirDefaults) {
    EXPECT_TRUE(TesselInputSettings::FromJson(nlohmann::json::object()).displayWhenRequest);
    EXPECT_FALSE(TesselInputSettings::FromJson({{"displayWhenRequest", false}}).displayWhenRequest);
}

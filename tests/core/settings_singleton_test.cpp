/*
 * Checks how a settings type finds its asset among the resources and keeps it. Access looks for a
 * resource named after the type, or else for JSON whose settingsType matches, and throws when
 * neither is there.
 */
#include <gtest/gtest.h>

#include "content_rig.hpp"
#include "core/singletons/scriptable_object_singleton.hpp"

namespace {

class MapSettings : public ScriptableObjectSingleton<MapSettings> {
  public:
    static constexpr const char* SettingsTypeName = "MapSettings";
    int width = 0;
    void Read(const nlohmann::json& data) { width = data.value("width", 0); }
};

}  // namespace

TEST(ScriptableObjectSingleton, FindsTheOnlyAssetOfItsTypeUnderAnotherName) {
    core_test::ContentRig rig;
    EXPECT_FALSE(MapSettings::HasInstance());
    EXPECT_THROW(MapSettings::Instance(), Corvane::InvalidOperationError);
    // Text that doesn't parse as JSON has to be passed over by the search, not end it.
    rig.Resource("notes.txt", "not json at all");
    rig.Resource("Settings/Generation.json", R"({"settingsType": "MapSettings", "width": 96})");
    EXPECT_FALSE(MapSettings::HasInstance());  // a failed access stored nothing
    EXPECT_EQ(MapSettings::Instance().width, 96);
    EXPECT_TRUE(MapSettings::HasInstance());
}

TEST(ScriptableObjectSingleton, PrefersTheResourceNamedAfterTheType) {
    core_test::ContentRig rig;
    // This asset also matches by type, so a width of 1 would mean the search had won over the
    // name.
    rig.Resource("A/First.json", R"({"settingsType": "MapSettings", "width": 1})");
    rig.Resource("MapSettings.json", R"({"settingsType": "MapSettings", "width": 2})");
    EXPECT_EQ(MapSettings::Instance().width, 2);
    EXPECT_EQ(&MapSettings::Instance(), &MapSettings::Instance());
}

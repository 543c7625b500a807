// The theme's sky and the clouds scattered over it, as the level's load places
// them: the sky at (0, 600, 16), the clouds by the theme's scatter (in bands of
// height, or 32 across the level, the higher the later in the list), all
// children of the map and asked to follow the camera. Their draws come from
// the level's looks, so the play's stream and ids are the same without them.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "engine/math/random.hpp"
#include "feedback/parallax_feedback.hpp"
#include "level_fixture.hpp"
#include "net/registry.hpp"
#include "terrain/backdrop_doodads.hpp"

namespace {

using level_test::Draw;
using level_test::LevelFixture;
using Source = ParallaxLayer::Source;

// Every layer the map placed of that source, in the order it placed them.
std::vector<engine::GameObject*> Placed(Map& map, Source source) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : map.transform().children())
        if (const auto* mark = child->gameObject().GetComponent<ParallaxLayer>())
            if (mark->source == source) out.push_back(&child->gameObject());
    return out;
}

// Counts the layers the map asks to follow the camera.
class FollowCount : public ParallaxFeedback {
  public:
    void SetFollow(engine::GameObject&) override { ++asked; }
    int asked = 0;
};

class SkyFixture : public LevelFixture {
  protected:
    ThemeHolder& Theme(const char* name) {
        return *engine_.Template(name).GetComponent<ThemeHolder>();
    }
    std::shared_ptr<MapData> Level(LevelTheme theme) {
        return Draw({"........", "........", "########"}, theme);
    }
};

TEST_F(SkyFixture, TheJunglesSkyStandsAboveTheLevelAndItsThirtyTwoCloudsSpreadAcrossIt) {
    FollowCount follow;
    ParallaxFeedback::Install(&follow);
    Map& map = Load(Level(LevelTheme::Jungle));
    ParallaxFeedback::Uninstall(&follow);
    const std::vector<engine::GameObject*> sky = Placed(map, Source::Sky);
    ASSERT_EQ(sky.size(), 1u);
    const engine::Vector3 at = sky[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 600.0f);
    EXPECT_FLOAT_EQ(at.z, 16.0f);
    // Scattered: one cloud every 256 units from -1024 to 6912, each within
    // 256 of its start; the template r1 x 3 and the height (2 r1 + r) x 384 -
    // 32, so template n lies between 2n/3 x 384 - 32 and (2(n+1)/3 + 1) x 384
    // - 32; all at depth 16.
    const std::vector<engine::GameObject*> clouds = Placed(map, Source::Cloud);
    ASSERT_EQ(clouds.size(), 32u);
    std::vector<int> used(3, 0);
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Vector3 p = clouds[i]->transform().position();
        const float x0 = -1024.0f + 256.0f * static_cast<float>(i);
        EXPECT_GE(p.x, x0);
        EXPECT_LT(p.x, x0 + 256.0f);
        EXPECT_FLOAT_EQ(p.z, 16.0f);
        const int n = clouds[i]->GetComponent<ParallaxLayer>()->index;
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        ++used[static_cast<std::size_t>(n)];
        EXPECT_EQ(clouds[i]->name().rfind("Jungle Sky Cloud " + std::to_string(n), 0), 0u);
        EXPECT_GE(p.y, 2.0f * n / 3.0f * 384.0f - 32.0f - 0.01f);
        EXPECT_LT(p.y, (2.0f * (n + 1) / 3.0f + 1.0f) * 384.0f - 32.0f + 0.01f);
    }
    // Over 32 draws every template turns up.
    for (int n : used) EXPECT_GT(n, 0);
    // The sky and every cloud are asked to follow the camera.
    EXPECT_EQ(follow.asked, 33);
}

TEST_F(SkyFixture, HellsCloudsLieInBandsOfHeightEachTemplateOnceInEvery1024Units) {
    Map& map = Load(Level(LevelTheme::Hell));
    ASSERT_EQ(Placed(map, Source::Sky).size(), 1u);
    EXPECT_EQ(Placed(map, Source::Sky)[0]->name().rfind("Hell Sky", 0), 0u);
    // Five columns of 1024 from -1024, each with both templates: x within 768
    // of the column's start, template k at (80 + 20k)(k + 1) + 230 and up to
    // 134 + 100k above (310 to 444, then 430 to 664), at depth 8.
    const std::vector<engine::GameObject*> clouds = Placed(map, Source::Cloud);
    ASSERT_EQ(clouds.size(), 10u);
    const float low[] = {310.0f, 430.0f}, high[] = {444.0f, 664.0f};
    for (std::size_t j = 0; j < clouds.size(); ++j) {
        SCOPED_TRACE(j);
        const int i = static_cast<int>(j / 2), k = static_cast<int>(j % 2);
        EXPECT_EQ(clouds[j]->GetComponent<ParallaxLayer>()->index, k);
        const engine::Vector3 p = clouds[j]->transform().position();
        EXPECT_GE(p.x, 1024.0f * i - 1024.0f);
        EXPECT_LT(p.x, 1024.0f * i - 256.0f);
        EXPECT_GE(p.y, low[k]);
        EXPECT_LT(p.y, high[k]);
        EXPECT_FLOAT_EQ(p.z, 8.0f);
    }
}

// One load of a small jungle level in an engine of its own, with or without
// the theme's sky and clouds: what the play draws and numbers next.
class SkyRun : public SkyFixture {
  public:
    void TestBody() override {}
    std::pair<float, std::uint32_t> Next(bool sky) {
        if (!sky) {
            ThemeHolder& jungle = Theme("Theme Jungle");
            jungle.sky.clear();
            jungle.parallaxClouds.clear();
        }
        RunSeeds::Fix(4242);
        Map& map = Load(Level(LevelTheme::Jungle));
        EXPECT_EQ(Placed(map, Source::Cloud).size(), sky ? 32u : 0u);
        engine_.StepFrames(3);
        return {engine::Random::value(), Registry::AllocateDeterministicID().GameObjectID()};
    }
};

TEST(SkyPlay, TheSkyAndItsCloudsLeaveThePlaysDrawsAndIdsAsTheyWere) {
    const auto with = SkyRun().Next(true);
    const auto without = SkyRun().Next(false);
    EXPECT_EQ(with.first, without.first);
    EXPECT_EQ(with.second, without.second);
}

}  // namespace

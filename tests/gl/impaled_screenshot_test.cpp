// A hero dropped onto the village's ground spikes, drawn by the GL backend:
// before the fall the spikes are clean iron, after it they show their bloody
// cells and the hero hangs on them. The picture is written to test-output/.

#include <gtest/gtest.h>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "objects/spikes.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/unit_looks.hpp"

namespace {

int BloodyIron(const engine::Image& img) {
    // The red of the spikes' bloody cells (their tips and the streaks below).
    const engine::Color32 tip(0xb0, 0x10, 0x10), streak(0x90, 0x10, 0x10);
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.At(x, y) == tip || img.At(x, y) == streak;
    return n;
}

TEST(ImpaledScreenshot, AHeroDroppedOnTheVillageSpikesHangsOnThemAndTheyTurnBloody) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, 480, 270);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/08_village.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(4);
    Block* under = Map::GetBlock(61, 2);
    ASSERT_NE(under, nullptr);
    Spikes* spikes = under->extras().spikes.get();
    ASSERT_NE(spikes, nullptr) << "the village's own spikes, past the last tents";
    // The view held over them, far ahead of the heroes at the start.
    SortOfFollow::SetControlledByTriggerAction(true);
    SortOfFollow::ForcePosition({Map::GetBlockCenterX(61), 64, -10});
    e.StepFrames(1);
    EXPECT_EQ(BloodyIron(renderer.ReadPixels()), 0) << "clean before the fall";

    auto& go = e.CreateObject("hero");
    go.transform().SetPosition({Map::GetBlockCenterX(61), 110, 0});
    auto& hero = go.AddComponent<TestMarvadiAnim>();
    hero.SetUpHero(0, false);
    unit_looks::Dress(go, hero, "hero_blue", engine::Color::white(), unit_looks::Voice::Hero);
    Registry::RegisterDeterminsiticGameObject(go);  // named in the calls it sends
    e.StepFrames(1);
    hero.SetInvulnerable(false);
    hero.SetInvulnerableTime(0.0f);
    engine::Ref<TestMarvadiAnim> watched = &hero;
    bool impaled = false;
    for (int i = 0; i < 90 && watched && !impaled; ++i) {
        e.StepFrames(1);
        impaled = watched && watched->impaledByTransform == &spikes->transform();
    }
    ASSERT_TRUE(impaled) << (watched ? watched->y : -1.0f) << " health "
                         << (watched ? watched->health : -99);
    e.StepFrames(2);
    const engine::Image shot = gl_test::Shoot(renderer, "impaled_hero.png");
    EXPECT_GT(BloodyIron(shot), 4) << "the spikes show blood around the body";
}

}  // namespace

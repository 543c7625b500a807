// "The trap village" as a player sees it, drawn by the GL backend: the first
// hut coming down under a blast, its posts dressed in their scaffold pieces
// before and after; a hero dropped onto the shipped ground spikes hanging on
// them; the alien bridge's slime and the girders under the third bridge.
// The pictures are written to test-output/.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "objects/spikes.hpp"
#include "terrain/block.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"
#include "units/unit_looks.hpp"

namespace {

const char* const kLevel = "content/levels/39_the_trap_village.bytes";

int Count(const engine::Image& img, std::initializer_list<engine::Color32> colours) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            for (const engine::Color32& c : colours) n += img.At(x, y) == c;
    return n;
}

// A picture of the game after `frames` frames with the command line's flags,
// kept under test-output/ as `name`.
engine::Image Play(int frames, const std::string& flags, const std::string& name) {
    testing_support::TempFolder tmp;
    const auto shot = tmp / (name + ".png");
    const auto level = std::filesystem::path(KAVOX_SOURCE_DIR) / kLevel;
    const std::string cmd =
        std::string(KAVOX_BINARY_DIR) + "/src/app/kavox --headless --renderer gl --frames " +
        std::to_string(frames) + " " + flags + " --level '" + level.string() + "' --screenshot '" +
        shot.string() + "' --data-dir '" + tmp.path().string() + "' > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    std::filesystem::create_directories(KAVOX_BINARY_DIR "/test-output");
    std::filesystem::copy_file(
        shot, std::filesystem::path(KAVOX_BINARY_DIR "/test-output") / (name + ".png"),
        std::filesystem::copy_options::overwrite_existing);
    return engine::ReadPng(shot);
}

// The straw of a thatch roof's top row, and the scaffold pieces' poles and
// lashings (their sheet's own colours).
const engine::Color32 kStraw(0xc8, 0x9a, 0x3a);
const engine::Color32 kPole(0x8a, 0x62, 0x32), kLashing(0xd8, 0xc0, 0x80);

}  // namespace

TEST(TrapVillageScreenshot, TheFirstHutComesDownUnderABlastAndItsScaffoldPiecesStand) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, 480, 270);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / kLevel));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(30);
    const engine::Image standing = gl_test::Shoot(renderer, "trap_village_hut_standing.png");
    // Seven roof cells (a cell is about 17 pixels across here); six scaffold
    // pieces, a pole and its lashings in each.
    const int straw = Count(standing, {kStraw});
    EXPECT_GT(straw, 7 * 17 * 17 / 4);
    const int poles = Count(standing, {kPole, kLashing});
    EXPECT_GT(poles, 6 * 17 * 2) << "the posts are drawn in their scaffold pieces";
    Block* roof = Map::GetBlock(11, 7);
    ASSERT_NE(roof, nullptr);
    roof->Damage(DamageObject(40, DamageType::Explosion, 0, 0, roof->x, roof->y, nullptr));
    e.StepFrames(240);
    const engine::Image down = gl_test::Shoot(renderer, "trap_village_hut_down.png");
    // The roof fell and broke into splinters; the scaffold pieces keep their
    // place where the posts stood.
    EXPECT_LT(Count(down, {kStraw}), straw / 2);
    EXPECT_GT(Count(down, {kPole, kLashing}), poles / 2);
}

TEST(TrapVillageScreenshot, AHeroDroppedOnTheShippedSpikesHangsOnThemAndTheyTurnBloody) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, 480, 270);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / kLevel));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(4);
    Block* under = Map::GetBlock(21, 3);
    ASSERT_NE(under, nullptr);
    Spikes* spikes = under->extras().spikes.get();
    ASSERT_NE(spikes, nullptr) << "the level's own ground spikes";
    engine::GameObject* cam = e.Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    cam->transform().SetPosition({Map::GetBlockCenterX(21), 80, -10});
    e.StepFrames(1);
    // The red of the spikes' bloody cells (their tips and the streaks below).
    const engine::Color32 tip(0xb0, 0x10, 0x10), streak(0x90, 0x10, 0x10);
    EXPECT_EQ(Count(renderer.ReadPixels(), {tip, streak}), 0) << "clean before the fall";

    auto& go = e.CreateObject("hero");
    go.transform().SetPosition({Map::GetBlockCenterX(21), 126, 0});
    auto& hero = go.AddComponent<TestMarvadiAnim>();
    hero.SetUpHero(0, false);
    unit_looks::Dress(go, hero, "hero_blue", engine::Color::white(), unit_looks::Voice::Hero);
    Registry::RegisterDeterminsiticGameObject(go);
    e.StepFrames(1);
    hero.SetInvulnerable(false);
    hero.SetInvulnerableTime(0.0f);
    engine::Ref<TestMarvadiAnim> watched = &hero;
    bool impaled = false;
    for (int i = 0; i < 90 && watched && !impaled; ++i) {
        e.StepFrames(1);
        impaled = watched && watched->impaledByTransform == &spikes->transform();
    }
    ASSERT_TRUE(impaled);
    e.StepFrames(2);
    const engine::Image shot = gl_test::Shoot(renderer, "trap_village_impaled_hero.png");
    EXPECT_GT(Count(shot, {tip, streak}), 4) << "the spikes show blood around the body";
}

TEST(TrapVillageScreenshot, TheAlienBridgeHangsWithSlimeAndTheThirdBridgeStandsOnGirders) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    // Three bots on a fixed seed: by frame 420 the leader is between the two
    // bridges and the camera shows both (from about frame 400 to 460).
    const engine::Image shot = Play(420, "--bots 3 --seed 1", "trap_village_bridges");
    ASSERT_GT(shot.width, 0);
    // The slime's strands, and the girders' beams and braces.
    const engine::Color32 strand(0x7a, 0xc0, 0x40), beam(0x3a, 0x2a, 0x1e), brace(0x5e, 0x46, 0x30);
    // Six cells of slime, a strand every other pixel, a few pixels long each
    // (a cell is about 34 pixels across here).
    EXPECT_GT(Count(shot, {strand}), 6 * 8 * 3 * 2);
    EXPECT_GT(Count(shot, {beam, brace}), 8 * 34 * 4) << "eight girders under the deck";
}

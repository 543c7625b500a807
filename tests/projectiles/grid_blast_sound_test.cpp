// What a grid blast is heard doing: a pop at each cell it reaches, or, for a
// blast that hums (the alarm's flash), its fizz looping while it floods and
// one pop as it ends. A flame wall is heard alike: a sound at each cell, or its
// roar looping while it rolls and its closing sound as it dies down.

#include <gtest/gtest.h>

#include <functional>

#include "../map/level_fixture.hpp"
#include "core/assets/generated_sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/resources/asset_system.hpp"
#include "heard_sounds.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "projectiles/flash_bang_explosion.hpp"
#include "projectiles/grid_blast_release.hpp"

namespace {

// Each test lets a blast or flame wall burn out inside a small closed room while a recorder
// installed as the sound feedback keeps what is played. One-off sounds are then counted by name in
// the recorder, while looping sounds are checked on the audio source of the blast's own object.
// Objects are held through a Ref because a step can destroy them.
class GridBlastSound : public level_test::LevelFixture {
  protected:
    HeardSounds heard;
    void SetUp() override {
        // The asset service goes in before the level loads and before a test asks for a generated
        // clip.
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
        // A closed room of 6 by 3 cells (columns 9 to 14, rows 2 to 4) in earth.
        std::vector<std::string> rows(10, std::string(24, '#'));
        // Drawn rows run from the top down, so row r of the ten is string 9 - r: row 2 is string
        // 7, and columns 9 to 14 of it become air.
        for (int r = 2; r <= 4; ++r) rows[static_cast<std::size_t>(9 - r)].replace(9, 6, "......");
        Load(level_test::Draw(rows));
        engine_.Step();
        // Installed only after the level has loaded and stepped, so the counts start with the
        // test's own sounds.
        SoundFeedback::Install(&heard);
    }
    // The recorder is a member of this fixture, so it must be taken out before the fixture is
    // destroyed.
    void TearDown() override { SoundFeedback::Uninstall(&heard); }
    // Steps until the blast is gone; the cells it reached.
    std::size_t Run(FlashBangExplosion& blast) {
        engine::Ref<FlashBangExplosion> ref(&blast);
        std::size_t cells = 0;
        for (int f = 0; f < 60 * 5 && ref && ref->gameObject().activeSelf(); ++f) {
            // Read before the step, since the blast may be gone after it; the result is the count
            // from the last frame it was still active.
            cells = ref->Reached().size();
            engine_.Step(1.0f / 60);
        }
        EXPECT_FALSE(ref && ref->gameObject().activeSelf()) << "the blast ended";
        return cells;
    }
};

}  // namespace

TEST_F(GridBlastSound, EachCellPopsUnlessTheBlastHums) {
    auto& go = engine_.CreateObject("blast");
    go.transform().SetPosition({16.0f * 12, 16.0f * 3, 0.0f});
    auto& sounds = go.AddComponent<SoundHolder>();
    auto pop = generated_sounds::Clip("grid_blast_pop");
    ASSERT_NE(pop, nullptr) << "the sound tool makes the pop";
    sounds.deathSounds.push_back(pop);
    auto& blast = go.AddComponent<FlashBangExplosion>();
    blast.blindUnits = false;
    blast.Setup(5, nullptr, DirectionEnum::Any);
    const std::size_t cells = Run(blast);
    // Six columns by three rows make 18 cells, less the starting one.
    EXPECT_EQ(cells, 17u) << "every cell of the room but the start";
    EXPECT_EQ(heard.Count("grid_blast_pop"), static_cast<int>(cells)) << "one pop a cell";
}

TEST_F(GridBlastSound, TheAlarmsFlashFizzesWhileItFloodsAndPopsOnceAsItEnds) {
    FlashBangExplosion* blast = grid_blasts::Release(
        grid_blasts::kAlarmFlash, {16.0f * 12, 16.0f * 2 + 1.0f, 0.0f}, -1, nullptr, 7);
    ASSERT_NE(blast, nullptr);
    engine::Ref<FlashBangExplosion> ref(blast);
    // One step lets the blast start its loop and flood its first cells before either is checked.
    engine_.Step(1.0f / 60);
    ASSERT_TRUE(ref);
    engine::AudioSource* loop = ref->gameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(loop, nullptr) << "the loop's source is added to the blast";
    ASSERT_NE(loop->clip(), nullptr);
    EXPECT_EQ(loop->clip()->name(), "grid_blast_fizz");
    EXPECT_TRUE(loop->loop());
    EXPECT_FLOAT_EQ(loop->maxDistance(), 500.0f);
    EXPECT_EQ(heard.Count("grid_blast_pop"), 0) << "no pop per cell while it hums";
    // Cells have already been reached, so the zero pops above mean silence and not a blast that
    // has yet to spread.
    EXPECT_GT(ref->Reached().size(), 0u);
    Run(*ref);
    EXPECT_EQ(heard.Count("grid_blast_pop"), 1) << "one pop as it ends";
}

namespace {

// A flame wall rolling right from column 10, row 2 of the room, until it is gone.
void RollAWall(engine::Engine& engine, const std::function<void(FlameWallExplosion&)>& dress,
               const std::function<void(FlameWallExplosion&)>& first,
               const std::function<void(FlameWallExplosion&)>& each) {
    auto& go = engine.CreateObject("wall");
    go.transform().SetPosition({16.0f * 10, 16.0f * 2 + 1.0f, 0.0f});
    auto& wall = go.AddComponent<FlameWallExplosion>();
    wall.blindUnits = false;
    wall.screenShake = false;
    // The caller adds sounds before Setup, so they are in place when the wall starts.
    dress(wall);
    wall.Setup(5, nullptr, DirectionEnum::Right);
    engine::Ref<FlameWallExplosion> ref(&wall);
    engine.Step(1.0f / 60);
    ASSERT_TRUE(ref);
    first(*ref);
    // Only destruction ends this loop early; a wall merely switched off would run to the 300 frame
    // limit and fail the check below.
    for (int f = 0; f < 60 * 5 && ref; ++f) {
        // Called before each step, so its last call sees the wall as it was just before the step
        // that removes it.
        each(*ref);
        engine.Step(1.0f / 60);
    }
    EXPECT_FALSE(ref) << "the wall ended";
}

}  // namespace

TEST_F(GridBlastSound, AFlameWallSoundsAtEachCellItReaches) {
    int cells = 0;
    RollAWall(
        engine_,
        [](FlameWallExplosion& wall) {
            wall.gameObject().AddComponent<SoundHolder>().deathSounds.push_back(
                generated_sounds::Clip("grid_blast_pop"));
        },
        [](FlameWallExplosion&) {},
        [&](FlameWallExplosion& wall) { cells = wall.totalExplosions - wall.explosionsRemaining; });
    // Guards against a wall that never spread, where zero sounds would match zero cells.
    EXPECT_GT(cells, 0);
    EXPECT_EQ(heard.Count("grid_blast_pop"), cells) << "one sound a cell";
    for (float v : heard.volumes) EXPECT_FLOAT_EQ(v, 0.3f);
}

TEST_F(GridBlastSound, TheDemonsFlameWallRoarsWhileItRollsAndDiesDownOnce) {
    RollAWall(
        engine_, [](FlameWallExplosion& wall) { AddFlameWallSounds(wall); },
        [&](FlameWallExplosion& wall) {
            engine::AudioSource* loop = wall.gameObject().GetComponent<engine::AudioSource>();
            ASSERT_NE(loop, nullptr) << "the roar's source is added to the wall";
            ASSERT_NE(loop->clip(), nullptr) << "the sound tool makes the roar";
            EXPECT_EQ(loop->clip()->name(), "vent_flame");
            EXPECT_TRUE(loop->loop());
            EXPECT_FLOAT_EQ(loop->maxDistance(), 500.0f);
        },
        [&](FlameWallExplosion&) {
            // This holds before every step up to the last, so the closing sound can only come in
            // the step that ends the wall.
            EXPECT_EQ(heard.Count("molotov_fire_out"), 0) << "nothing a cell while it roars";
        });
    EXPECT_EQ(heard.Count("molotov_fire_out"), 1) << "one closing sound as it dies down";
    // Stops the test before the index below if nothing was recorded, and shows that no second
    // sound was.
    ASSERT_EQ(heard.volumes.size(), 1u);
    EXPECT_FLOAT_EQ(heard.volumes[0], 0.4f);
}

// Scripted runs of the kicking heroes in the first shipped level, one row a
// hero as the game makes him: his fire kills a soldier of the level, his
// special leaves the gun as a grenade, and his kick hits the soldier in front
// showing the kick's cells and playing its sound; Hurlane's grenade held 0.75 s
// leaves with half its fuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "../units/recording_world.hpp"
#include "core/random/run_seeds.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/sound_feedback.hpp"
#include "heard_sounds.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/kick_heroes.hpp"
#include "map/level_file.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/grenades/primary_fire_grenade.hpp"
#include "units/unit_input_source.hpp"

namespace {

class KickHeroesLevel : public level_test::LevelFixture,
                        public ::testing::WithParamInterface<HeroType> {
  protected:
    std::shared_ptr<RecordingWorld> world = std::make_shared<RecordingWorld>();
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    HeardSounds sounds;
    VekBase* hero = nullptr;
    engine::SpriteSM* body = nullptr;

    void SetUp() override {
        RunSeeds::Fix(52);
        std::shared_ptr<MapData> record = LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                                                          "content/levels/01_first_steps.bytes");
        record->propaneTankSpawnProbability = 0;
        Load(record);
        UnitWorld::Install(world);
        SoundFeedback::Install(&sounds);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&sounds);
        UnitWorld::Install(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    static bool Solid(int c, int r) {
        return c >= 0 && r >= 0 && c < Map::Width() && r < Map::Height() && Front(c, r) != nullptr;
    }
    static bool Corridor(int c, int r, int n) {
        if (!Solid(c, r - 1)) return false;
        for (int k = 0; k < n; ++k)
            if (Solid(c + k, r) || Solid(c + k, r + 1)) return false;
        return true;
    }
    // The hero standing on the cell (c, r), facing right, with a body quad and
    // a voice whose kick clip is named.
    void HeroAt(float px, int r) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(GetParam())),
                                {px, 16.0f * r - 8.0f, 0.0f}, engine::Quaternion::identity());
        hero = go.GetComponent<VekBase>();
        hero->SetUpHero(0, GetParam(), false);
        hero->player = input;
        body = &go.CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        auto& voice = go.CreateChild("Voice").AddComponent<SoundHolder>();
        voice.alternateMeleeHitSound = {
            engine::AudioClip::Create("kick lands", std::vector<float>(8, 0.0f), 1, 22050)};
        hero->soundHolder = &voice;
        Frames(3);
        hero->SetInvulnerable(false);
        UnitButtons b;
        b.right = true;
        input->Queue(b, 1);
        input->Queue({}, 2);
        Frames(3);
    }
    void Hold(UnitButtons b, int frames) {
        input->Queue(b, frames);
        input->Queue({}, 1);
        Frames(frames + 1);
    }
    // The first living soldier of the level with `room` free cells on its left.
    TestMarvadiAnim* SoldierWithRoom(int room, int& mc, int& mr) {
        for (std::size_t i = 0; i < Map::State().units.Count(); ++i) {
            auto* u = dynamic_cast<TestMarvadiAnim*>(Map::State().units[i].get());
            if (!u || u->playerNum() >= 0 || u->health < 1 || !u->IsOnGround()) continue;
            const int c = Map::GetCollumn(u->x), r = Map::GetRow(u->y + 8.0f);
            if (!Corridor(c - room, r, room)) continue;
            mc = c;
            mr = r;
            return u;
        }
        return nullptr;
    }
};

TEST_P(KickHeroesLevel, FireKillsTheSpecialFliesAndTheKickHits) {
    Frames(30);  // the level's units stand on the ground
    int mc = 0, mr = 0;
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";

    // The kick: right in front of the soldier.
    mook->xI = 0.0f;
    HeroAt(mook->x - 8.0f, mr);
    const int healthBefore = mook->health;
    std::vector<engine::Vector2> cells;
    UnitButtons melee;
    melee.highFive = true;
    input->Queue(melee, 1);
    input->Queue({}, 30);
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        if (hero->doingMelee && body) cells.push_back(body->lowerLeftPixel());
    }
    ASSERT_TRUE(mook);
    EXPECT_LT(mook->health, healthBefore) << "kicked";
    EXPECT_NE(std::find(sounds.heard.begin(), sounds.heard.end(), "kick lands"),
              sounds.heard.end());
    ASSERT_FALSE(cells.empty());
    const float w = static_cast<float>(hero->spritePixelWidth);
    const float h = static_cast<float>(hero->spritePixelHeight);
    for (const auto& c : cells) {
        EXPECT_GE(c.x, 24.0f * w) << "a kick cell, columns 24 to 31";
        EXPECT_LE(c.x, 31.0f * w);
        EXPECT_TRUE(c.y == 9.0f * h || c.y == 10.0f * h || c.y == 11.0f * h) << c.y;
    }
    engine_.Destroy(hero->gameObject());
    Frames(60);

    // The fire: from three cells before a soldier, until he falls.
    mook = SoldierWithRoom(3, mc, mr);
    ASSERT_TRUE(mook);
    HeroAt(16.0f * (mc - 3), mr);
    UnitButtons fire;
    fire.fire = true;
    for (int shot = 0; shot < 8 && mook && mook->health > 0; ++shot) {
        Hold(fire, 12);
        Frames(90);
    }
    EXPECT_TRUE(!mook || mook->health < 1) << "killed";
    EXPECT_GE(world->kills.size(), 1u);

    // The special: a grenade leaves the gun and blows up.
    Frames(30);
    hero->SetSpecialAmmo(3);
    std::vector<engine::Ref<Grenade>> before;
    for (Grenade* g : engine_.FindObjectsOfType<Grenade>()) before.emplace_back(g);
    UnitButtons special;
    special.special = true;
    Hold(special, 1);
    engine::Ref<Grenade> thrown;
    for (int i = 0; i < 10 && !thrown; ++i) {
        for (Grenade* g : engine_.FindObjectsOfType<Grenade>())
            if (std::find(before.begin(), before.end(), engine::Ref<Grenade>(g)) == before.end())
                thrown = g;
        Frames(1);
    }
    ASSERT_TRUE(thrown) << "the special flew";
    EXPECT_EQ(hero->SpecialAmmo(), 2);
    Frames(300);
    EXPECT_FALSE(thrown) << "and blew up";

    // Hurlane's launcher: fire held 0.75 s, the grenade leaves with half its fuse.
    if (GetParam() != HeroType::Hurlane) return;
    Frames(30);
    Hold(fire, 45);
    GrenadePrimaryFire* cooked = nullptr;
    for (GrenadePrimaryFire* g : engine_.FindObjectsOfType<GrenadePrimaryFire>())
        if (!cooked || g->life > cooked->life) cooked = g;
    ASSERT_NE(cooked, nullptr);
    EXPECT_NEAR(cooked->life / cooked->startLife, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Heroes, KickHeroesLevel,
                         ::testing::Values(HeroType::Hesparo, HeroType::Hurlane),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
